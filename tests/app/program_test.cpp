// The program window without a display: start-up into the welcome screen, category switching
// with and without a workspace, the GUI scale and the zoom keys, standby, the exit question,
// opening, replacing and closing workspaces, and what the teardown saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/categories/category.h"
#include "app/panel_sizes.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/split.h"
#include "util/json/object.h"
#include "app/program.h"
#include "app/shell/bottom_bar.h"
#include "gui/popups/dialog_box.h"
#include "app_test_support.h"
#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "program/keybindings/keybinding_container.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "support/log_capture.h"

namespace {

using apptest::ProgramFixture;

constexpr workspace::InitSettings kOpen{true, false, true};

gui::Event controlKey(u8 key, u8 flags = 0) {
    gui::Event event = gui::Event::of(gui::EventKind::ControlKey);
    event.control.key = key;
    event.control.flags = flags;
    return event;
}

class ProgramTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
        ASSERT_TRUE(program);
    }

    // The dialog boxes open over the main window, oldest first.
    std::vector<gui::DialogBox*> boxes() {
        std::vector<gui::DialogBox*> found;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children) {
            if (auto* box = dynamic_cast<gui::DialogBox*>(child.get())) found.push_back(box);
        }
        return found;
    }

    // Presses the box's button with that key, as a click would.
    void press(gui::DialogBox* box, std::string_view key) {
        for (const gui::DialogBox::Button& button : box->buttons()) {
            if (button.key == key) button.widget->click();
        }
        settle();
    }

    std::vector<std::string> recentPaths() {
        std::vector<std::string> paths;
        for (const LastOpenedWorkspace& entry : program->preferences().lastOpenedWorkspaces())
            paths.push_back(entry.path);
        return paths;
    }
};

TEST_F(ProgramTest, StartsOnTheWelcomeScreenWithTheCategoryButtonsDisabled) {
    EXPECT_TRUE(program->isGuiReady());
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
    ASSERT_NE(program->currentCategory(), nullptr);
    EXPECT_EQ(program->workspace(), nullptr);
    const app::BottomBar& bar = program->bottomBar();
    ASSERT_EQ(bar.categoryButtons().size(), 16u);
    for (const app::BottomBar::CategoryButton& entry : bar.categoryButtons())
        EXPECT_FALSE(entry.button.lock()->isEnabled()) << entry.id;
    EXPECT_FALSE(bar.accountButton()->isEnabled());
    EXPECT_TRUE(bar.homeButton()->isEnabled());
    // The stored start-up state: language and GUI scale written back.
    std::string language, scale;
    EXPECT_TRUE(program->preferences().get("language", &language));
    EXPECT_EQ(language, "en");
    EXPECT_TRUE(program->preferences().get("gui_scale2", &scale));
    EXPECT_EQ(scale, "1.000000");
}

TEST_F(ProgramTest, CategoryThatNeedsAWorkspaceShowsTheErrorAndEndsOnWelcome) {
    LogCapture log;
    program->switchCategory(app::CategoryType::mediaList);
    const std::string text = log.take();
    EXPECT_NE(text.find("Switching to category: mediaList"), std::string::npos);
    EXPECT_NE(text.find("Message box: ---[Unexpected error]---\n\nWorkspace is not initialized"), std::string::npos)
        << text;
    EXPECT_LT(text.find("Switching to category: mediaList"), text.rfind("Switching to category: welcome"));
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
    ASSERT_NE(program->currentCategory(), nullptr);
    EXPECT_EQ(program->currentCategory()->type(), app::CategoryType::welcome);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->titleKind(), gui::NotificationTitle::ERROR);
    press(boxes()[0], "OK");
    EXPECT_TRUE(boxes().empty());

    // testBed needs no workspace.
    program->switchCategory(app::CategoryType::testBed);
    EXPECT_EQ(program->currentCategory()->type(), app::CategoryType::testBed);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProgramTest, WithAWorkspaceEveryCategoryIsBuiltAndReplacedOnEachSwitch) {
    const std::string path = makeWorkspaceDir("season");
    const workspace::InitDatabaseResult opened = run(program->openWorkspace(path, kOpen));
    ASSERT_TRUE(opened.isOk()) << opened.message();
    for (const app::BottomBar::CategoryButton& entry : program->bottomBar().categoryButtons())
        EXPECT_TRUE(entry.button.lock()->isEnabled()) << entry.id;

    // A click on a category button switches to its category.
    for (const app::BottomBar::CategoryButton& entry : program->bottomBar().categoryButtons()) {
        entry.button.lock()->click();
        settle();
        ASSERT_NE(program->currentCategory(), nullptr) << entry.id;
        EXPECT_EQ(program->currentCategory()->type(), entry.type) << entry.id;
    }
    app::Category* first = program->currentCategory();
    gui::Widget* firstPanel = program->categoryPanel();
    program->switchCategory(app::CategoryType::catalog);
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::catalog);
    EXPECT_TRUE(first != program->currentCategory() || firstPanel != program->categoryPanel());
    EXPECT_TRUE(boxes().empty());
    program->bottomBar().homeButton()->click();
    settle();
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
}

TEST_F(ProgramTest, GuiScaleIsStoredRoundedAndTheZoomKeysChangeIt) {
    std::string stored;
    program->setGuiScale(1.234f);
    EXPECT_FLOAT_EQ(program->guiScale(), 1.24f);
    program->preferences().get("gui_scale2", &stored);
    EXPECT_EQ(stored, "1.240000");

    program->setGuiScale(1.0f);
    program->handleWindowEvent(controlKey(25));  // Ctrl+= : zoom_in
    EXPECT_FLOAT_EQ(program->guiScale(), 1.1f);
    program->preferences().get("gui_scale2", &stored);
    EXPECT_EQ(stored, "1.100000");

    program->setGuiScale(0.5f);
    program->handleWindowEvent(controlKey(24));  // Ctrl+- : zoom_out
    EXPECT_FLOAT_EQ(program->guiScale(), 0.5f);

    program->applyDisplayScale(2.0f);
    program->handleWindowEvent(controlKey(14));  // Ctrl+0 : zoom_reset
    EXPECT_FLOAT_EQ(program->guiScale(), 2.0f);
    EXPECT_FLOAT_EQ(program->guiRoot()->getScale(), 4.0f);
}

TEST_F(ProgramTest, StandsByWhenHiddenAndIdleAndWakesOnAPostFromAnotherThread) {
    LogCapture log;
    // A visible window never stands by.
    for (int i = 0; i < 20; ++i) {
        apptest::fakeNowUs += 500'000;
        program->iterate();
    }
    EXPECT_FALSE(program->inStandby());

    hidden = true;
    apptest::fakeNowUs += 4'000'000;
    program->iterate();
    EXPECT_FALSE(program->inStandby()) << "idle for less than 5 s";
    apptest::fakeNowUs += 1'100'000;
    program->iterate();
    EXPECT_TRUE(program->inStandby());
    ASSERT_FALSE(rates.empty());
    EXPECT_EQ(rates.back(), 1) << "the main loop waits for events";
    apptest::fakeNowUs += 1'000'000;
    program->iterate();
    const std::string text = log.take();
    std::size_t count = 0;
    for (std::size_t at = text.find("Entered standby mode"); at != std::string::npos;
         at = text.find("Entered standby mode", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << "logged once per idle period";

    // A worker's post wakes the waiting loop; the next iteration runs it.
    const int before = wakeUps.load();
    bool ran = false;
    std::thread worker([&] { program->eventQueue()->post([&] { ran = true; }); });
    worker.join();
    for (int i = 0; i < 200 && wakeUps.load() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(wakeUps.load(), before);
    program->iterate();
    EXPECT_TRUE(ran);

    // Shown again: standby ends and the loop iterates continuously.
    hidden = false;
    program->iterate();
    EXPECT_FALSE(program->inStandby());
    EXPECT_EQ(rates.back(), 0);
}

TEST_F(ProgramTest, CloseAsksWhileAWorkspaceIsOpenAndASecondCloseExits) {
    // Without a workspace a close exits at once.
    program->handleWindowEvent(gui::Event::of(gui::EventKind::Close));
    EXPECT_TRUE(program->isClosing());
}

TEST_F(ProgramTest, ExitQuestionWithAWorkspaceOpen) {
    const std::string path = makeWorkspaceDir("match");
    ASSERT_TRUE(run(program->openWorkspace(path, kOpen)).isOk());

    LogCapture log;
    program->handleWindowEvent(gui::Event::of(gui::EventKind::Close));
    EXPECT_NE(log.take().find("Message box: Do you really want to exit?"), std::string::npos);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->titleKind(), gui::NotificationTitle::QUESTION);
    EXPECT_FALSE(program->isClosing());
    press(boxes()[0], "NO");
    EXPECT_FALSE(program->isClosing());
    EXPECT_TRUE(boxes().empty());

    // Asked again; YES exits.
    program->handleWindowEvent(gui::Event::of(gui::EventKind::Close));
    ASSERT_EQ(boxes().size(), 1u);
    press(boxes()[0], "YES");
    EXPECT_TRUE(program->isClosing());
    const app::ProgramFlags flags = program->iterate();
    EXPECT_TRUE(flags.exit);
    EXPECT_FALSE(flags.restart);
}

TEST_F(ProgramTest, SecondCloseWhileTheQuestionShowsExitsWithoutAnAnswer) {
    const std::string path = makeWorkspaceDir("match");
    ASSERT_TRUE(run(program->openWorkspace(path, kOpen)).isOk());
    program->handleWindowEvent(gui::Event::of(gui::EventKind::Close));
    EXPECT_FALSE(program->isClosing());
    program->handleWindowEvent(gui::Event::of(gui::EventKind::Close));
    EXPECT_TRUE(program->isClosing());
}

TEST_F(ProgramTest, RestartRequestSetsRestartAndExit) {
    program->requestRestart(false);
    const app::ProgramFlags flags = program->iterate();
    EXPECT_TRUE(flags.exit);
    EXPECT_TRUE(flags.restart);
    EXPECT_FALSE(flags.forceUpdate);
}

TEST_F(ProgramTest, OpenReplaceAndCloseAWorkspaceKeepTheRecentList) {
    const std::string first = makeWorkspaceDir("first");
    const std::string second = makeWorkspaceDir("second");

    // The database file names its directory.
    ASSERT_TRUE(run(program->openWorkspace(first + "/workspace.db", kOpen)).isOk());
    ASSERT_NE(program->workspace(), nullptr);
    EXPECT_EQ(std::string(program->workspace()->path()), first);
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{first}));

    // Replacing closes the first one completely before the second opens.
    ASSERT_TRUE(run(program->openWorkspace(second, kOpen)).isOk());
    EXPECT_EQ(std::string(program->workspace()->path()), second);
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{second, first}));

    // A workspace whose database is gone: refused, and it leaves the recent list.
    std::filesystem::remove(first + "/workspace.db");
    const workspace::InitDatabaseResult missing = run(program->openWorkspace(first, kOpen));
    EXPECT_TRUE(missing.fileMissing);
    EXPECT_EQ(missing.message(), "Database file not found");
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{second}));
    EXPECT_EQ(std::string(program->workspace()->path()), second) << "nothing else changes";

    run(program->cleanupWorkspace(program->watcherMaster()));
    EXPECT_EQ(program->workspace(), nullptr);
}

TEST_F(ProgramTest, DefaultWorkspaceIsCreatedOnceAndOpened) {
    run(program->loadLiteWorkspace());
    ASSERT_NE(program->workspace(), nullptr);
    EXPECT_TRUE(app::isWorkspacePath(userData.path() + "/default_workspace"));
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::wizard);
}

TEST_F(ProgramTest, TeardownSavesSettingsAndKeyBindingsBeforeThePreferencesClose) {
    program->settings().fps = 77;
    program->settings().modified = true;
    KeybindingAction* zoomIn = program->keybindings().findActionByPath("program/zoom_in");
    ASSERT_NE(zoomIn, nullptr);
    zoomIn->strokes.clear();
    destroyProgram();

    PreferencesDb preferences;
    Settings settings;
    preferences.open(settings, userData.path());
    EXPECT_EQ(settings.fps, 77u);
    std::string keybindings;
    ASSERT_TRUE(preferences.get("keybindings", &keybindings));
    EXPECT_NE(keybindings.find("zoom_in"), std::string::npos) << keybindings;
}

TEST_F(ProgramTest, ProgramDroppedWithoutItsCleanUpStillSavesItsSettings) {
    program->settings().fps = 55;
    program->settings().modified = true;
    program.reset();

    PreferencesDb preferences;
    Settings settings;
    preferences.open(settings, userData.path());
    EXPECT_EQ(settings.fps, 55u);
}

}  // namespace

namespace {

TEST_F(ProgramFixture, StaleNanoTrackerMarkerSwitchesToCsrtOnce) {
    std::ofstream(userData.path() + "/cpu_nano_test") << "";
    startProgram();
    EXPECT_FALSE(std::filesystem::exists(userData.path() + "/cpu_nano_test"));
    EXPECT_EQ(program->settings().tracker_type, TrackerType::Csrt);
    EXPECT_TRUE(program->settings().modified);
    destroyProgram();

    startProgram();
    EXPECT_EQ(program->settings().tracker_type, TrackerType::Csrt) << "saved with the settings";
    EXPECT_FALSE(program->settings().modified);
}

TEST(PanelSizes, JsonFractionsAreClampedAndAbsentMembersStayAbsent) {
    ojson::Object object;
    object.putObject("split_left_right").setFloat("percent", 0.99f);
    app::PanelSizes sizes = app::PanelSizes::fromJSON(object);
    ASSERT_TRUE(sizes.leftRight.has_value());
    EXPECT_FLOAT_EQ(*sizes.leftRight, 0.95f);
    EXPECT_FALSE(sizes.topBottom.has_value());

    sizes.topBottom = 0.3f;
    ojson::Object written;
    sizes.toJSON(written);
    const app::PanelSizes back = app::PanelSizes::fromJSON(written);
    EXPECT_FLOAT_EQ(*back.leftRight, 0.95f);
    EXPECT_FLOAT_EQ(*back.topBottom, 0.3f);
}

// A category may replace what the settings panel holds. The program's handle then finds the flow
// gone: the next switch does not touch the freed flow and reports the missing element instead.
TEST_F(ProgramTest, ASettingsFlowDroppedByACategoryIsNotUsedByTheNextSwitch) {
    Shared<gui::Widget> parent = program->mainLayout().getElementById("settings_parent");
    ASSERT_TRUE(parent);
    ASSERT_NE(program->settingsFlow(), nullptr);
    parent->clearChildren();
    EXPECT_EQ(program->settingsFlow(), nullptr);
    try {
        program->switchCategory(app::CategoryType::welcome);
        ADD_FAILURE() << "the switch went on without the settings flow";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element flow_settings");
    }
}

TEST_F(ProgramTest, SettingsPanelOpensOnceAndClosesAnimated) {
    gui::Split& split = *program->mainLayout().get<gui::Split>("split_settings");
    program->setSettingsPanel(true, false, 300);
    EXPECT_TRUE(split.isSecondVisible());
    program->setSettingsPanel(true, false, 300);
    EXPECT_TRUE(program->isSettingsPanelOpen());

    program->setSettingsPanel(false, true, 300);
    EXPECT_TRUE(split.isSecondVisible()) << "visible while it slides closed";
    for (int i = 0; i < 41; ++i) program->guiRoot()->tick();
    EXPECT_FALSE(split.isSecondVisible());
}

TEST_F(ProgramTest, PanelSizesReadTheSplitsWhileBothPanesShow) {
    gui::Split& leftRight = *program->mainLayout().get<gui::Split>("split_left_right");
    // The welcome screen hides the video pane.
    program->setSidePanelVisible(true);
    leftRight.setFromEnd(false);
    leftRight.setSplitPosPercent(0.95f);
    program->guiRoot()->processLayout({});
    app::PanelSizes sizes = program->panelSizes();
    ASSERT_TRUE(sizes.leftRight.has_value());
    EXPECT_FLOAT_EQ(*sizes.leftRight, 0.9f);

    leftRight.setSecondVisible(false);
    EXPECT_FALSE(program->panelSizes().leftRight.has_value());
}

}  // namespace
