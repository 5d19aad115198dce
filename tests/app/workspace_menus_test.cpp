// The menu bar's ways to another workspace: the directory dialog (against a fake dialog tool on
// PATH, never a real one) and the recent-workspaces menu, both behind the question whether to
// leave a workspace that still works.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app_test_support.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/dialog_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "program/preferences_db.h"
#include "program/processing/processing_task.h"
#include "util/date.h"
#include "support/log_capture.h"

namespace {

using apptest::ProgramFixture;

constexpr workspace::InitSettings kOpenExisting{true, false, true};

// Work in the workspace's queue that leaving would stop.
class UnfinishedTask final : public workspace::processing::ProcessingTask {
public:
    workspace::processing::TaskStatus status() override { return workspace::processing::TaskProgress{0.5f}; }
    bool showsCard() override { return false; }
};

class WorkspaceMenusTest : public ProgramFixture {
protected:
    void SetUp() override {
        // Only the fake dialog tool is found: the program's directory dialog never opens a real one.
        if (const char* path = std::getenv("PATH")) savedPath = path;
        bin = toolDir.path() + "/bin";
        std::filesystem::create_directories(bin);
        setenv("PATH", bin.c_str(), 1);
        ProgramFixture::SetUp();
        startProgram();
        ASSERT_TRUE(program);
    }

    void TearDown() override {
        if (busyTask && program && program->workspace()) program->workspace()->processingTaskRemove(busyTask.get());
        ProgramFixture::TearDown();
        setenv("PATH", savedPath.c_str(), 1);
    }

    // A dialog tool that answers with `chosen` and leaves a mark that it ran.
    void writeZenity(const std::string& chosen) {
        const std::string path = bin + "/zenity";
        std::ofstream out(path);
        out << "#!/bin/sh\nPATH=/usr/bin:/bin\ntouch '" << toolDir.path() << "/ran'\nprintf '%s\\n' '" << chosen << "'\n";
        out.close();
        ::chmod(path.c_str(), 0755);
    }
    bool toolRan() const { return std::filesystem::exists(toolDir.path() + "/ran"); }

    void makeBusy() {
        busyTask = std::make_shared<UnfinishedTask>();
        program->workspace()->processingTaskAdd(busyTask);
        ASSERT_TRUE(program->workspace()->hasRunningWork());
    }

    template <class T>
    std::vector<T*> topChildren() {
        std::vector<T*> found;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children) {
            if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        }
        return found;
    }

    static void collectTexts(gui::Widget& widget, std::string& out) {
        if (auto* text = dynamic_cast<gui::Text*>(&widget)) out += text->getText() + "\n";
        for (const Shared<gui::Widget>& child : widget.children) collectTexts(*child, out);
    }

    void press(gui::DialogBox* box, std::string_view key) {
        for (const gui::DialogBox::Button& button : box->buttons()) {
            if (button.key == key) button.widget->click();
        }
        settle();
    }

    std::vector<std::string> recentPaths() {
        std::vector<std::string> paths;
        for (const LastOpenedWorkspace& entry : program->preferences().lastOpenedWorkspaces()) paths.push_back(entry.path);
        return paths;
    }

    apptest::TempDir toolDir;
    std::string bin;
    std::string savedPath;
    Shared<UnfinishedTask> busyTask;
};

TEST_F(WorkspaceMenusTest, LeavingAWorkspaceThatStillWorksAsksFirstAndNoKeepsIt) {
    const std::string match = makeWorkspaceDir("match");
    const std::string other = makeWorkspaceDir("other");
    writeZenity(other);
    ASSERT_TRUE(run(program->openWorkspace(match, kOpenExisting)).isOk());
    makeBusy();

    struct Way {
        const char* name;
        void (app::Program::*open)();
    } ways[] = {{"recent workspaces", &app::Program::showRecentWorkspaces},
                {"directory dialog", &app::Program::openWorkspaceDialog}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        (program.get()->*way.open)();
        ASSERT_EQ(topChildren<gui::DialogBox>().size(), 1u);
        gui::DialogBox* box = topChildren<gui::DialogBox>()[0];
        EXPECT_EQ(box->titleKind(), gui::NotificationTitle::WARNING);
        std::string texts;
        collectTexts(*box, texts);
        EXPECT_NE(texts.find("The workspace is still working. Leave it anyway?"), std::string::npos) << texts;
        EXPECT_TRUE(topChildren<gui::ContextMenu>().empty()) << "nothing opens before the answer";

        LogCapture log;
        press(box, "NO");
        EXPECT_EQ(log.take().find("Opening select dir dialog"), std::string::npos);
        EXPECT_TRUE(topChildren<gui::DialogBox>().empty());
        EXPECT_TRUE(topChildren<gui::ContextMenu>().empty());
        ASSERT_NE(program->workspace(), nullptr);
        EXPECT_EQ(std::string(program->workspace()->path()), match);
    }

    // Asked again, "YES" goes on: the menu opens, and the dialog's choice replaces the workspace.
    program->showRecentWorkspaces();
    press(topChildren<gui::DialogBox>()[0], "YES");
    EXPECT_EQ(topChildren<gui::ContextMenu>().size(), 1u);

    program->openWorkspaceDialog();
    press(topChildren<gui::DialogBox>()[0], "YES");
    program->workspace()->processingTaskRemove(busyTask.get());
    ASSERT_TRUE(pumpUntil([&] { return program->workspace() && std::string(program->workspace()->path()) == other; }));
    EXPECT_TRUE(toolRan());
    EXPECT_NE(program->currentCategoryType(), app::CategoryType::welcome);
}

TEST_F(WorkspaceMenusTest, WithoutRunningWorkTheDialogOpensAtOnce) {
    const std::string other = makeWorkspaceDir("other");
    writeZenity(other);
    program->openWorkspaceDialog();
    EXPECT_TRUE(topChildren<gui::DialogBox>().empty());
    ASSERT_TRUE(pumpUntil([&] { return program->workspace() != nullptr; }));
    EXPECT_EQ(std::string(program->workspace()->path()), other);
    EXPECT_EQ(recentPaths().front(), other);
}

TEST_F(WorkspaceMenusTest, RecentMenuListsTheStoredPathsAndOpensTheChosenOne) {
    const std::string first = makeWorkspaceDir("first");
    const std::string second = makeWorkspaceDir("second");
    const std::string gone = "/orvanta_no_such_workspace";
    // Past the row's 255 bytes in two-byte characters, one of them crossing the 255th byte.
    std::string deep = "deep/x";
    for (int i = 0; i < 200; ++i) deep += "\xC3\xA9";
    for (const std::string& path : {deep, gone, first, second})
        program->preferences().addLastOpenedWorkspace({path, Date::today()});
    ASSERT_EQ(recentPaths(), (std::vector<std::string>{second, first, gone, deep}));

    program->showRecentWorkspaces();
    EXPECT_TRUE(topChildren<gui::DialogBox>().empty()) << "nothing to ask without a workspace";
    ASSERT_EQ(topChildren<gui::ContextMenu>().size(), 1u);
    const std::vector<gui::ContextMenu::Entry>& entries = topChildren<gui::ContextMenu>()[0]->entries();
    ASSERT_EQ(entries.size(), 4u);
    std::vector<u32> ids;
    std::vector<std::string> labels;
    for (const gui::ContextMenu::Entry& entry : entries) {
        ids.push_back(entry.id);
        labels.push_back(entry.button->label().getText());
        EXPECT_EQ(entry.height, 28.0f);
    }
    EXPECT_EQ(ids, (std::vector<u32>{100, 101, 102, 103}));
    EXPECT_EQ(labels[0], "[second] " + second);
    EXPECT_EQ(labels[1], "[first] " + first);
    EXPECT_EQ(labels[2], "[] " + gone) << "a name right after the root is not shown";
    EXPECT_EQ(labels[3].size(), 254u) << "cut before the character that would cross 255 bytes";
    EXPECT_EQ(labels[3], ("[" + deep.substr(5) + "] " + deep).substr(0, 254));

    entries[1].button->click();
    ASSERT_TRUE(pumpUntil([&] { return program->workspace() != nullptr; }));
    EXPECT_EQ(std::string(program->workspace()->path()), first);
    EXPECT_NE(program->currentCategoryType(), app::CategoryType::welcome);
    const app::CategoryType shown = program->currentCategoryType();

    // A path that no longer holds a workspace only leaves the list.
    program->showRecentWorkspaces();
    topChildren<gui::ContextMenu>()[0]->entries()[2].button->click();
    ASSERT_TRUE(pumpUntil([&] { return recentPaths().size() == 3; }));
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{first, second, deep}));
    EXPECT_EQ(std::string(program->workspace()->path()), first);
    EXPECT_EQ(program->currentCategoryType(), shown);
}

}  // namespace
