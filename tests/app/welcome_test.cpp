// The welcome screen: the rules of new workspace names and of forgetting, creating a workspace
// and the switch that follows, the rows of the recent list, the question while work runs, the
// workspaces directory in the file manager (a fake opener) and the logo's appearance.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "categories/welcome/welcome.h"
#include "categories/welcome/welcome_private.h"
#include "categories/welcome/workspace_names.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "program/preferences_db.h"
#include "program/processing/processing_task.h"
#include "program/settings.h"
#include "util/date.h"
#include "welcome_support.h"

namespace {

namespace fsys = std::filesystem;

// A render that is still running: leaving the workspace would stop it.
class RunningRenderTask final : public workspace::processing::ProcessingTask {
public:
    workspace::processing::TaskStatus status() override { return workspace::processing::TaskProgress{0.3f}; }
    bool showsCard() override { return false; }
};

TEST(WorkspaceNames, FirstForbiddenCharacterInTextOrder) {
    struct Case {
        const char* name;
        Optional<char32_t> expected;
    } cases[] = {
        {"half:time", U':'}, {"a[b", U'['},       {"shot*then?", U'*'}, {"why?*", U'?'},      {"a/b", U'/'},
        {"a\\b", U'\\'},     {"say \"x\"", U'"'}, {"it's", U'\''},      {"<x", U'<'},         {"x>", U'>'},
        {"a|b", U'|'},       {"b]", U']'},        {"Match A", {}},      {"Ünïcödé 決勝", {}}, {"  spaced  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Optional<char32_t> found = category::firstForbiddenCharacter(c.name);
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(*found, *c.expected);
        }
    }
}

TEST(WorkspaceNames, NewPathStaysDirectlyInTheDataDirectoryAsEntered) {
    apptest::TempDir data;
    fsys::create_directories(data.path() + "/Existing");
    struct Case {
        const char* name;
        const char* error;
    } refused[] = {
        {".", "This workspace name already exists."},
        {"..", "This workspace name already exists."},
        {"Existing", "This workspace name already exists."},
        {"a:b", "Workspace name contains forbidden character: \":\""},
        {"x*y?", "Workspace name contains forbidden character: \"*\""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        auto result = category::newWorkspacePath(data.path(), c.name);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, c.error);
    }
    for (const char* name : {"Match A", " padded ", "Finale été 決勝"}) {
        auto result = category::newWorkspacePath(data.path() + "/", name);
        ASSERT_TRUE(result.has_value()) << name;
        EXPECT_EQ(*result, data.path() + "/" + name) << "kept as entered, without trimming";
    }
}

TEST(WorkspaceNames, ForgettingRenamesOnlyDirectoriesOfTheDataDirectory) {
    apptest::TempDir data, elsewhere;
    const std::string inside = data.path() + "/Match A";
    const std::string outside = elsewhere.path() + "/Project";
    fsys::create_directories(inside);
    fsys::create_directories(outside);

    category::ForgetResult hidden = category::hideForgottenWorkspace(inside, data.path(),
                                                                     category::randomHiddenSuffix());
    EXPECT_EQ(hidden.outcome, category::ForgetOutcome::renamed);
    EXPECT_TRUE(std::regex_match(hidden.hiddenPath, std::regex(".*/Match A_hidden_[0-9A-F]{8}"))) << hidden.hiddenPath;
    EXPECT_TRUE(fsys::is_directory(hidden.hiddenPath));
    EXPECT_FALSE(fsys::exists(inside));

    EXPECT_EQ(category::hideForgottenWorkspace(outside, data.path(), "0000ABCD").outcome,
              category::ForgetOutcome::keptName);
    EXPECT_TRUE(fsys::is_directory(outside));
    // Escaping the data directory through ".." is outside too.
    EXPECT_EQ(category::hideForgottenWorkspace(
                  data.path() + "/../" + fsys::path(elsewhere.path()).filename().string() + "/Project", data.path(),
                  "0000ABCD")
                  .outcome,
              category::ForgetOutcome::keptName);
    EXPECT_EQ(category::hideForgottenWorkspace(data.path() + "/gone", data.path(), "0000ABCD").outcome,
              category::ForgetOutcome::gone);

    // A taken new name is a failed rename: the directory keeps its name.
    fsys::create_directories(data.path() + "/B");
    fsys::create_directories(data.path() + "/B_hidden_0000ABCD");
    hidden = category::hideForgottenWorkspace(data.path() + "/B", data.path(), "0000ABCD");
    EXPECT_EQ(hidden.outcome, category::ForgetOutcome::renameFailed);
    EXPECT_TRUE(fsys::is_directory(data.path() + "/B"));
}

class WelcomeTest : public apptest::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        startProgram();
        ASSERT_TRUE(program);
        ASSERT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
    }

    void TearDown() override {
        if (busy && program && program->workspace()) program->workspace()->processingTaskRemove(busy.get());
        DesktopFixture::TearDown();
    }

    category::Welcome::P& screen() {
        auto* welcome = dynamic_cast<category::Welcome*>(program->currentCategory());
        EXPECT_NE(welcome, nullptr);
        return welcome->impl();
    }

    std::vector<gui::Button*> rows() {
        std::vector<gui::Button*> found;
        for (const Shared<gui::Widget>& child : screen().flowLastOpened->children)
            if (auto* button = dynamic_cast<gui::Button*>(child.get())) found.push_back(button);
        return found;
    }
    static std::vector<std::string> textsOf(gui::Widget& widget) {
        std::vector<gui::Text*> texts;
        collect(widget, texts);
        std::vector<std::string> out;
        for (gui::Text* text : texts) out.push_back(text->getText());
        return out;
    }

    std::vector<LastOpenedWorkspace> recent() { return program->preferences().lastOpenedWorkspaces(); }

    Shared<RunningRenderTask> busy;
};

TEST_F(WelcomeTest, ANewWorkspaceStandsFirstWithTodayThenTheHomeSwitch) {
    for (bool wizard : {true, false}) {
        SCOPED_TRACE(wizard ? "wizard" : "media list");
        program->settings().enter_wizard_by_default = wizard;
        const std::string name = wizard ? "Match A" : "Finale été";
        run(screen().actionNewWorkspace(name));
        const std::string path = program->userDataDir() + "/" + name;
        ASSERT_NE(program->workspace(), nullptr);
        EXPECT_EQ(std::string(program->workspace()->path()), path);
        ASSERT_FALSE(recent().empty());
        EXPECT_EQ(recent().front().path, path);
        ASSERT_TRUE(recent().front().last_used.has_value());
        EXPECT_EQ(recent().front().last_used->toString(), Date::today().toString());
        // The switch comes on a later turn of the program's queue, not inside the action.
        EXPECT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
        ASSERT_TRUE(pumpUntil([&] { return program->currentCategoryType() != app::CategoryType::welcome; }));
        EXPECT_EQ(program->currentCategoryType(), wizard ? app::CategoryType::wizard : app::CategoryType::mediaList);
        program->openWelcome();
    }
}

TEST_F(WelcomeTest, RefusedAndFailedNamesCreateNothingAndStay) {
    const std::size_t before = recent().size();
    run(screen().actionNewWorkspace("half:time"));
    // Longer than a file name may be: the creation itself fails.
    run(screen().actionNewWorkspace(std::string(300, 'x')));
    pump();
    const std::vector<std::string> shown = notifications();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Workspace name contains forbidden character: \":\""), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "unable to open database file"), shown.end());
    EXPECT_EQ(recent().size(), before);
    EXPECT_EQ(program->workspace(), nullptr);
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
    EXPECT_FALSE(fsys::exists(program->userDataDir() + "/half:time"));
}

TEST_F(WelcomeTest, RowsShowTitleDateAndTheOpenWorkspaceHighlighted) {
    const std::string open = makeWorkspaceDir("Open one");
    const std::string other = makeWorkspaceDir("Other");
    for (int i = 0; i < 60; ++i)
        program->preferences().addLastOpenedWorkspace({"/old/w" + std::to_string(i), Date::today()});
    program->preferences().addLastOpenedWorkspace({"/undated/Plain", {}});
    program->preferences().addLastOpenedWorkspace({other, Date{2024, 3, 7}});
    ASSERT_TRUE(run(program->openWorkspace(open, category::WelcomeOpenSettings)).isOk());
    program->openWelcome();

    const std::vector<gui::Button*> shown = rows();
    ASSERT_EQ(shown.size(), 51u) << "the stored list keeps 51 entries";
    EXPECT_EQ(textsOf(*shown[0]), (std::vector<std::string>{"Open one", "Last used\n" + Date::today().toString()}));
    EXPECT_EQ(textsOf(*shown[1]), (std::vector<std::string>{"Other", "Last used\n2024-03-07"}));
    EXPECT_EQ(textsOf(*shown[2]), (std::vector<std::string>{"Plain"})) << "no date text without a date";
    EXPECT_EQ(shown[0]->backgroundColor(), (Vec4f{1.0f, 1.0f, 0.0f, 0.3f}));
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i]->backgroundColor(), shown[0]->backgroundColor());

    // Once the workspace is closed, no row is highlighted.
    run(program->cleanupWorkspace(program->watcherMaster()));
    screen().refreshLastOpenedWorkspaces();
    EXPECT_NE(rows()[0]->backgroundColor(), (Vec4f{1.0f, 1.0f, 0.0f, 0.3f}));
}

TEST_F(WelcomeTest, TheChangeQuestionComesOnlyWhileWorkRunsAndNoKeepsEverything) {
    // Nothing open: the name popup at once.
    screen().buttonNewWorkspace->click();
    pump();
    EXPECT_TRUE(all<gui::DialogBox>().empty());
    EXPECT_NE(screen().namePopup, nullptr);
    screen().namePopup.reset();

    const std::string open = makeWorkspaceDir("Busy");
    ASSERT_TRUE(run(program->openWorkspace(open, category::WelcomeOpenSettings)).isOk());
    program->openWelcome();
    // Open but idle: still no question.
    screen().buttonNewWorkspace->click();
    pump();
    EXPECT_TRUE(all<gui::DialogBox>().empty());
    screen().namePopup.reset();

    busy = std::make_shared<RunningRenderTask>();
    program->workspace()->processingTaskAdd(busy);
    screen().buttonNewWorkspace->click();
    pump();
    ASSERT_EQ(all<gui::DialogBox>().size(), 1u);
    EXPECT_EQ(all<gui::DialogBox>()[0]->titleKind(), gui::NotificationTitle::WARNING);
    press(all<gui::DialogBox>()[0], "NO");
    pump();
    EXPECT_TRUE(all<gui::DialogBox>().empty());
    EXPECT_EQ(screen().namePopup, nullptr);
    ASSERT_NE(program->workspace(), nullptr);
    EXPECT_EQ(std::string(program->workspace()->path()), open);

    screen().buttonNewWorkspace->click();
    pump();
    press(all<gui::DialogBox>()[0], "YES");
    pump();
    EXPECT_NE(screen().namePopup, nullptr);
}

TEST_F(WelcomeTest, TheKeyAndTheRowMenuOpenTheirDirectoriesInTheFileManager) {
    gui::Event press = gui::Event::of(gui::EventKind::ControlKey);
    press.control.key = 39;  // Ctrl+D, "open_workspace_dir"
    program->handleWindowEvent(press);
    ASSERT_TRUE(pumpUntil([&] { return !opened().empty(); }));
    EXPECT_EQ(opened(), "file://" + program->userDataDir() + "\n");

    const std::string listed = makeWorkspaceDir("Listed");
    program->preferences().addLastOpenedWorkspace({listed, Date::today()});
    screen().refreshLastOpenedWorkspaces();
    screen().showWorkspaceMenu(recent().front());
    std::vector<gui::ContextMenu*> menus = all<gui::ContextMenu>();
    ASSERT_EQ(menus.size(), 1u);
    menus[0]->entries()[0].button->click();
    ASSERT_TRUE(pumpUntil([&] { return opened().find(listed) != std::string::npos; }));
    EXPECT_EQ(opened(), "file://" + program->userDataDir() + "\nfile://" + listed + "\n");
}

TEST_F(WelcomeTest, TheLogoGrowsInUnlessAnimationsAreOff) {
    program->settings().disable_animations = false;
    program->guiRoot()->setAnimationsDisabled(false);
    program->openWelcome();
    const gui::Image* logo = screen().logo;
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getImageScale(), 0.7f);
    EXPECT_FLOAT_EQ(logo->getColor().w, 0.0f);

    program->settings().disable_animations = true;
    program->guiRoot()->setAnimationsDisabled(true);
    program->openWelcome();
    logo = screen().logo;
    EXPECT_FLOAT_EQ(logo->getImageScale(), 1.0f);
    EXPECT_FLOAT_EQ(logo->getColor().w, 1.0f);
}

TEST_F(WelcomeTest, ForgettingHidesDataDirectoriesAndClosesOnlyTheForgottenWorkspace) {
    const std::string mine = makeWorkspaceDir("Mine");
    const std::string kept = makeWorkspaceDir("Kept open");
    apptest::TempDir elsewhere;
    const std::string outside = elsewhere.path() + "/Project";
    fsys::create_directories(outside);
    for (const std::string& path : {outside, mine})
        program->preferences().addLastOpenedWorkspace({path, Date::today()});
    ASSERT_TRUE(run(program->openWorkspace(kept, category::WelcomeOpenSettings)).isOk());
    program->openWelcome();

    // Another entry: the open workspace stays open.
    run(screen().actionForgetWorkspace(mine));
    ASSERT_NE(program->workspace(), nullptr);
    EXPECT_EQ(std::string(program->workspace()->path()), kept);
    EXPECT_FALSE(fsys::exists(mine));
    bool hiddenFound = false;
    for (const auto& entry : fsys::directory_iterator(program->userDataDir()))
        hiddenFound |= std::regex_match(entry.path().filename().string(), std::regex("Mine_hidden_[0-9A-F]{8}"));
    EXPECT_TRUE(hiddenFound);

    // A directory chosen elsewhere only leaves the list.
    run(screen().actionForgetWorkspace(outside));
    EXPECT_TRUE(fsys::is_directory(outside));

    // The open one closes first.
    run(screen().actionForgetWorkspace(kept));
    EXPECT_EQ(program->workspace(), nullptr);
    for (const LastOpenedWorkspace& entry : recent()) {
        EXPECT_NE(entry.path, mine);
        EXPECT_NE(entry.path, outside);
        EXPECT_NE(entry.path, kept);
    }
    EXPECT_TRUE(rows().empty());
}

}  // namespace
