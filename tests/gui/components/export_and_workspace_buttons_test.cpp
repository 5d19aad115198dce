// The export-file buttons and the workspace chooser headless, with fake dialogs: the file
// patterns and tooltips of both formats, the shared start path, errors shown as notifications,
// and the chooser's rows and answers.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/components/export_file_buttons.h"
#include "gui/components/workspace_chooser.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/notification.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"

namespace {

using gui::Button;

// Records what a dialog was asked and keeps its completion for the test to call.
struct FakeDialogs {
    std::vector<gui::FileSelectorParams> selectorRequests;
    gui::FileSelectorResult selectorAnswer;
    std::vector<SaveFileDialog::Params> saveRequests;
    Func<void(std::string)> saveAnswer;

    gui::FileSelectorOpener selectorOpener() {
        return [this](gui::Widget&, gui::FileSelectorParams params, gui::FileSelectorResult onResult) {
            selectorRequests.push_back(std::move(params));
            selectorAnswer = std::move(onResult);
            return uniqptr<gui::FileSelector>(std::make_unique<gui::FileSelector>());
        };
    }
    gui::SaveDialogOpener saveOpener() {
        return [this](SaveFileDialog::Params& params) {
            saveAnswer = std::move(params.callback);
            saveRequests.push_back(std::move(params));
            return uniqptr<SaveFileDialog>();
        };
    }
};

class ExportButtonsTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        holder = add(*root, {0, 0}, {400, 400});
        flow = gui::makeChild<gui::Flow>(*holder);
    }
    gui::ExportFileButtons::Options options(bool currentFormat) {
        gui::ExportFileButtons::Options o;
        o.parent = flow.get();
        o.onImport = [this](std::string path) { imported.push_back(path); };
        o.onExport = [this](std::string path) { exported.push_back(path); };
        o.currentFormat = currentFormat ? 1 : 0;
        o.openSelector = dialogs.selectorOpener();
        o.openSaveDialog = dialogs.saveOpener();
        return o;
    }
    Button& importButton() { return *record.importButton.lock(); }
    Button& exportButton() { return *record.exportButton.lock(); }
    std::vector<std::string> notificationTexts() {
        std::vector<std::string> texts;
        if (Shared<gui::Widget> list = mainWindow().notificationList.lock())
            for (const auto& child : list->children)
                if (auto* toast = dynamic_cast<gui::Notification*>(child.get()))
                    texts.push_back(toast->messageText()->getText());
        return texts;
    }

    Shared<gui_test::TestWidget> holder;
    Shared<gui::Flow> flow;
    FakeDialogs dialogs;
    std::vector<std::string> imported, exported;
    gui::ExportFileButtons record;
};

TEST_F(ExportButtonsTest, PatternsAndTooltipsFollowTheFormat) {
    struct Case {
        bool current;
        const char* exportPattern;
        const char* importPattern;
        const char* extension;
        const char* importTooltip;
    };
    for (const Case& c : {Case{true, "*.zem3", "*zem3", "zem3", "IMPORT (.zem3)"},
                          Case{false, "*.zem", "*zem", "zem", "IMPORT (.zem) (Old format)"}}) {
        SCOPED_TRACE(c.extension);
        dialogs = {};
        flow->clearChildren();
        gui::ExportFileButtons::build(record, options(c.current));
        ASSERT_NE(importButton().tooltip(), nullptr);
        EXPECT_EQ(importButton().tooltip()->title(), c.importTooltip);
        EXPECT_EQ(exportButton().tooltip()->title(),
                  std::string("EXPORT (.") + c.extension + ")" + (c.current ? "" : " (Old format)"));

        exportButton().click();
        importButton().click();
        runPosted();
        ASSERT_EQ(dialogs.saveRequests.size(), 1u);
        EXPECT_EQ(dialogs.saveRequests[0].filters, (std::vector<std::string>{"Orvanta Export file", c.exportPattern}));
        EXPECT_EQ(dialogs.saveRequests[0].defaultExtension, c.extension);
        EXPECT_EQ(dialogs.saveRequests[0].title, "EXPORT");
        ASSERT_EQ(dialogs.selectorRequests.size(), 1u);
        EXPECT_EQ(dialogs.selectorRequests[0].filters,
                  (std::vector<std::string>{"All files", "*", "Orvanta Export File", c.importPattern}));
        EXPECT_EQ(dialogs.selectorRequests[0].mode, gui::FileSelectorMode::selectFile);
    }
}

TEST_F(ExportButtonsTest, TheLastChosenFileStartsTheNextDialogOfEitherButtonUntilRebuilt) {
    gui::ExportFileButtons::build(record, options(true));
    importButton().click();
    runPosted();
    dialogs.selectorAnswer({"/data/a.zem3", "/data/b.zem3"});
    EXPECT_EQ(imported, (std::vector<std::string>{"/data/a.zem3"}));

    exportButton().click();
    runPosted();
    EXPECT_EQ(dialogs.saveRequests.back().defaultPath, "/data/a.zem3");
    dialogs.saveAnswer("");  // cancelled
    EXPECT_TRUE(exported.empty());
    dialogs.saveAnswer("/out/c.zem3");
    EXPECT_EQ(exported, (std::vector<std::string>{"/out/c.zem3"}));

    importButton().click();
    runPosted();
    EXPECT_EQ(dialogs.selectorRequests.back().startDirectory, "/out/c.zem3");
    dialogs.selectorAnswer({});  // cancelled
    EXPECT_EQ(imported.size(), 1u);

    flow->clearChildren();
    gui::ExportFileButtons::build(record, options(true));
    EXPECT_EQ(record.lastPath, "");
}

TEST_F(ExportButtonsTest, AnExceptionOfTheImportBecomesAnErrorNotificationAndKeepsThePath) {
    auto o = options(true);
    o.onImport = [](std::string) { throw std::runtime_error("Broken export file"); };
    gui::ExportFileButtons::build(record, std::move(o));
    importButton().click();
    runPosted();
    EXPECT_NO_THROW(dialogs.selectorAnswer({"/data/bad.zem3"}));
    EXPECT_EQ(notificationTexts(), (std::vector<std::string>{"Broken export file"}));
    EXPECT_EQ(record.lastPath, "/data/bad.zem3");
}

TEST_F(ExportButtonsTest, WithoutSaveDialogExportHandsAnEmptyPathAtOnce) {
    auto o = options(true);
    o.useSaveDialog = false;
    gui::ExportFileButtons::build(record, std::move(o));
    exportButton().click();
    runPosted();
    EXPECT_EQ(exported, (std::vector<std::string>{""}));
    EXPECT_TRUE(dialogs.saveRequests.empty());
}

TEST_F(ExportButtonsTest, EmptyCallbacksHideTheirButtons) {
    auto o = options(true);
    o.onImport = {};
    o.onExport = {};
    gui::ExportFileButtons::build(record, std::move(o));
    EXPECT_FALSE(importButton().isVisible());
    EXPECT_FALSE(exportButton().isVisible());
    auto both = options(true);
    flow->clearChildren();
    gui::ExportFileButtons::build(record, std::move(both));
    EXPECT_TRUE(importButton().isVisible());
    EXPECT_TRUE(exportButton().isVisible());
}

class WorkspaceChooserTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        holder = add(*root, {0, 0}, {400, 400});
    }
    gui::WorkspaceChooserSource source(std::vector<std::string> recent) {
        return {std::move(recent), "/ws/open", "/home/user/.local/share/Orvanta", dialogs.selectorOpener()};
    }
    std::unique_ptr<gui::WorkspaceChooserMenu> open(std::vector<std::string> recent) {
        return std::make_unique<gui::WorkspaceChooserMenu>(source(std::move(recent)), *holder,
                                                           [this](std::string_view p) { chosen.emplace_back(p); });
    }
    gui::ContextMenu& menuOf(gui::WorkspaceChooserMenu& chooser) {
        return static_cast<gui::ContextMenu&>(*chooser.menuHandle().lock());
    }
    // (id, text) of every button row; separators as (0, "-").
    std::vector<std::pair<u32, std::string>> rows(gui::WorkspaceChooserMenu& chooser) {
        std::vector<std::pair<u32, std::string>> out;
        for (const auto& entry : menuOf(chooser).entries())
            out.emplace_back(entry.id, entry.separator ? "-" : entry.button->label().getText());
        return out;
    }
    void choose(gui::WorkspaceChooserMenu& chooser, u32 id) {
        for (const auto& entry : menuOf(chooser).entries())
            if (entry.button && entry.id == id) entry.button->click();
        runPosted();
        runPosted();
    }

    Shared<gui_test::TestWidget> holder;
    FakeDialogs dialogs;
    std::vector<std::string> chosen;
};

TEST_F(WorkspaceChooserTest, ListsRecentWorkspacesButTheOpenOneWithConsecutiveIds) {
    auto chooser = open({"/ws/open", "/ws/a", "plain", "/ws/trailing/"});
    EXPECT_EQ(rows(*chooser), (std::vector<std::pair<u32, std::string>>{
                                  {1, "a"}, {2, "plain"}, {3, ""}, {0, "-"}, {4, "WELCOME_SCREEN.OPEN_WORKSPACE"}}));
    choose(*chooser, 2);
    EXPECT_EQ(chosen, (std::vector<std::string>{"plain"}));
}

TEST_F(WorkspaceChooserTest, OnlyTheOpenWorkspaceLeavesTheDirectoryEntryAsId1AndASelectorInUserData) {
    auto chooser = open({"/ws/open"});
    EXPECT_EQ(rows(*chooser),
              (std::vector<std::pair<u32, std::string>>{{0, "-"}, {1, "WELCOME_SCREEN.OPEN_WORKSPACE"}}));
    choose(*chooser, 1);
    ASSERT_EQ(dialogs.selectorRequests.size(), 1u);
    EXPECT_EQ(dialogs.selectorRequests[0].mode, gui::FileSelectorMode::selectDirectory);
    EXPECT_EQ(dialogs.selectorRequests[0].startDirectory, "/home/user/.local/share/Orvanta");
    EXPECT_EQ(dialogs.selectorRequests[0].title, "WELCOME_SCREEN.OPEN_WORKSPACE");
    dialogs.selectorAnswer({});
    EXPECT_TRUE(chosen.empty()) << "a cancelled selector chooses nothing";
}

TEST_F(WorkspaceChooserTest, TheDirectorySelectorAnswersWithItsFirstPath) {
    auto chooser = open({});
    choose(*chooser, 1);
    dialogs.selectorAnswer({"/elsewhere/ws", "/second"});
    EXPECT_EQ(chosen, (std::vector<std::string>{"/elsewhere/ws"}));
}

TEST_F(WorkspaceChooserTest, TheButtonReplacesItsChooserAndForwardsTheAnswer) {
    auto panel = gui::makeChild<gui::Flow>(*holder);
    gui::ImportFromWorkspaceButton record;
    gui::ImportFromWorkspaceButton::build(
        record, {[this] { return source({"/ws/x", "/ws/y"}); }, panel.get(), holder.get(), false, true,
                 [this](std::string_view p) { chosen.emplace_back(p); }});
    Button& button = *record.button.lock();
    EXPECT_TRUE(button.isAccent());
    EXPECT_EQ(button.dimensions, (Vec2f{24.0f, 24.0f}));
    ASSERT_NE(button.tooltip(), nullptr);
    button.click();
    runPosted();
    ASSERT_NE(record.chooser, nullptr);
    gui::WorkspaceChooserMenu* first = record.chooser.get();
    EXPECT_EQ(first->listedPaths(), (std::vector<std::string>{"/ws/x", "/ws/y"}));
    button.click();
    runPosted();
    choose(*record.chooser, 2);
    EXPECT_EQ(chosen, (std::vector<std::string>{"/ws/y"}));
}

}  // namespace
