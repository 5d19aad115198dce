// The cloud category in a program: the login card or the account dashboard in the category panel
// as the workspace's cloud connection calls for, the swaps on log-in and log-out one runner poll
// after the card's own action, the program's panels, and a login token that never reaches the log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app_test_support.h"
#include "categories/cloud/card_cloud_dashboard.h"
#include "categories/cloud/card_cloud_login.h"
#include "categories/cloud/cloud_category.h"
#include "categories/cloud/registration.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace.h"

namespace {

constexpr u8 KeyReturn = 58;
constexpr const char* Token = "Qz7kVx9Lp2Wm4Rt8";

// Every widget of the kind under `widget`, in tree order.
template <class T>
std::vector<T*> findAll(gui::Widget& widget) {
    std::vector<T*> found;
    std::function<void(gui::Widget&)> walk = [&](gui::Widget& at) {
        if (auto* typed = dynamic_cast<T*>(&at)) found.push_back(typed);
        for (const Shared<gui::Widget>& child : at.children) walk(*child);
    };
    walk(widget);
    return found;
}

class CloudCategory : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        categories::cloud::registerCategories();
        startProgram();
        workspaceDir = makeWorkspaceDir("ws");
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(app::CategoryType::cloud);
    }

    // Opens the workspace with this token stored (none: no stored token) and enters the category.
    category::Cloud& enter(Optional<std::string> storedToken) {
        if (storedToken) program->preferences().set("cloud_token", *storedToken);
        run(program->openWorkspace(workspaceDir, workspace::InitSettings{true, false, true}));
        EXPECT_NE(program->workspace(), nullptr);
        program->switchCategory(app::CategoryType::cloud);
        auto* cloud = dynamic_cast<category::Cloud*>(program->currentCategory());
        EXPECT_NE(cloud, nullptr);
        return *cloud;
    }
    cloud::ServerConnection& connection() { return program->workspace()->cloudConnection(); }
    gui::Widget& panel() { return *program->categoryPanel(); }
    // The button of the shown card (each card has one).
    gui::Button& cardButton() {
        std::vector<gui::Button*> buttons = findAll<gui::Button>(panel());
        EXPECT_EQ(buttons.size(), 1u);
        return *buttons.at(0);
    }
    gui::EditBox& tokenBox() {
        std::vector<gui::EditBox*> boxes = findAll<gui::EditBox>(panel());
        EXPECT_EQ(boxes.size(), 1u);
        return *boxes.at(0);
    }
    // The texts the panel shows as literal text or localisation keys.
    std::vector<std::string> panelTexts() {
        std::vector<std::string> texts;
        for (gui::Text* text : findAll<gui::Text>(panel())) texts.push_back(text->getText());
        return texts;
    }
    // A click as the toolkit delivers it: posted to the window's queue, run after the event.
    void click(gui::Button& button) {
        button.click();
        gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
    }
    // Typed text then Enter, through the main window's event handler.
    void typeAndSubmit(gui::EditBox& box, const std::string& text) {
        program->guiRoot()->setFocused(&box);
        gui::Event input = gui::Event::of(gui::EventKind::TextInput);
        text.copy(input.text.text, text.size());
        input.text.text[text.size()] = 0;
        program->handleWindowEvent(input);
        program->handleWindowEvent(gui::Event::keyPress(KeyReturn));
        gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
    }
    void pollWorkspace() { program->workspace()->taskRunner()->poll(); }

    std::string workspaceDir;
};

TEST_F(CloudCategory, TheStoredTokenChoosesTheFirstCard) {
    struct Case {
        const char* name;
        Optional<std::string> stored;
        bool dashboard;
    };
    const Case cases[] = {
        {"no stored token", std::nullopt, false},
        {"an empty stored token", std::string(), false},
        {"a stored token", std::string(Token), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        category::Cloud& cloud = enter(c.stored);
        EXPECT_EQ(cloud.dashboard() != nullptr, c.dashboard);
        EXPECT_EQ(cloud.loginCard() != nullptr, !c.dashboard);
        EXPECT_EQ(findAll<gui::EditBox>(panel()).size(), c.dashboard ? 0u : 1u);
        for (const std::string& text : panelTexts()) EXPECT_EQ(text.find(Token), std::string::npos) << text;
        program->openWelcome();
    }
}

// The category pane alone, without the video pane, the bottom panel or the settings panel, on
// either side of the window.
TEST_F(CloudCategory, ShowsTheCategoryPaneAlone) {
    for (bool videoLeft : {false, true}) {
        SCOPED_TRACE(videoLeft ? "video player on the left" : "video player on the right");
        program->settings().video_player_left = videoLeft;
        enter(std::nullopt);
        gui::Split& leftRight = *program->mainLayout().get<gui::Split>("split_left_right");
        EXPECT_EQ(leftRight.isFirstVisible(), !videoLeft) << "the category pane";
        EXPECT_EQ(leftRight.isSecondVisible(), videoLeft);
        EXPECT_FALSE(program->mainSplitTopBottom()->isSecondVisible()) << "the bottom panel";
        EXPECT_FALSE(program->isSettingsPanelOpen());
        program->openWelcome();
    }
}

// Log-out, log-in and log-out again in the same panel: each swap waits for the runner's poll,
// and the login card comes back empty.
TEST_F(CloudCategory, LogOutAndInSwapTheCardsInTheSamePanel) {
    category::Cloud& cloud = enter(std::string(Token));
    gui::Widget* const categoryPanel = &panel();
    ASSERT_NE(cloud.dashboard(), nullptr);

    click(cardButton());
    EXPECT_FALSE(connection().isLoggedIn());
    EXPECT_NE(cloud.dashboard(), nullptr) << "not swapped inside the card's own action";
    pollWorkspace();
    EXPECT_EQ(cloud.dashboard(), nullptr);
    ASSERT_NE(cloud.loginCard(), nullptr);
    EXPECT_EQ(&panel(), categoryPanel);
    EXPECT_EQ(panel().children.size(), 1u) << "only the login card's layout";
    EXPECT_EQ(tokenBox().getText(), "");

    // Nothing typed: refused in the status line, and no swap.
    click(cardButton());
    pollWorkspace();
    EXPECT_NE(cloud.loginCard(), nullptr);
    EXPECT_FALSE(connection().isLoggedIn());
    EXPECT_EQ(panelTexts().back(), "CLOUD.TOKEN_REQUIRED");

    // A token typed and submitted with Enter.
    typeAndSubmit(tokenBox(), Token);
    EXPECT_TRUE(connection().isLoggedIn());
    EXPECT_NE(cloud.loginCard(), nullptr);
    pollWorkspace();
    EXPECT_EQ(cloud.loginCard(), nullptr);
    ASSERT_NE(cloud.dashboard(), nullptr);
    EXPECT_EQ(panel().children.size(), 1u) << "only the dashboard's layout";

    click(cardButton());
    pollWorkspace();
    EXPECT_NE(cloud.loginCard(), nullptr);
    EXPECT_EQ(tokenBox().getText(), "") << "the token typed before is gone with its card";
}

// Each card's callback runs to its end while its card still exists: a callback that looks at
// the category after handing over would touch freed memory if the swap ran inside it (the
// sanitizer build reports that).
TEST_F(CloudCategory, ACardsCallbackReturnsBeforeItsCardIsDestroyed) {
    category::Cloud& cloud = enter(std::nullopt);
    bool loginCardLived = false;
    CardCloudLogin* login = cloud.loginCard();
    ASSERT_NE(login, nullptr);
    login->onSuccess = [&cloud, &loginCardLived, login, swap = std::move(login->onSuccess)]() mutable {
        swap();
        loginCardLived = cloud.loginCard() == login;
    };
    tokenBox().setText(Token);
    click(cardButton());
    EXPECT_TRUE(loginCardLived);
    pollWorkspace();
    ASSERT_NE(cloud.dashboard(), nullptr);

    bool dashboardLived = false;
    CardCloudDashboard* dashboard = cloud.dashboard();
    dashboard->onLogout = [&cloud, &dashboardLived, dashboard, swap = std::move(dashboard->onLogout)]() mutable {
        swap();
        dashboardLived = cloud.dashboard() == dashboard;
    };
    click(cardButton());
    EXPECT_TRUE(dashboardLived);
    pollWorkspace();
    EXPECT_NE(cloud.loginCard(), nullptr);
}

// Leaving while a swap waits for the runner: the category and its card go with the switch, and
// the swap never runs on the screen that follows.
TEST_F(CloudCategory, LeavingWithASwapPendingRunsNothingLater) {
    enter(std::string(Token));
    click(cardButton());
    EXPECT_FALSE(connection().isLoggedIn());
    program->openWelcome();
    ASSERT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
    pump();
    const std::vector<Shared<gui::Widget>> welcome = panel().children;
    pollWorkspace();
    pump();
    EXPECT_EQ(panel().children, welcome) << "the welcome screen stays as it was";
    EXPECT_TRUE(findAll<gui::EditBox>(panel()).empty()) << "no login card was built";
}

// A login typed and submitted and a logout, with every log level on, leave no piece of the token
// in the log.
TEST_F(CloudCategory, LoginAndLogoutLogNoPartOfTheToken) {
    const char* previous = std::getenv("LOG");
    const std::string restore = previous ? previous : "";
    setenv("LOG", "trace", 1);
    log::resetForTesting();
    testing::internal::CaptureStderr();

    category::Cloud& cloud = enter(std::nullopt);
    typeAndSubmit(tokenBox(), Token);
    pollWorkspace();
    const bool loggedIn = cloud.dashboard() != nullptr;
    click(cardButton());
    pollWorkspace();
    const bool loggedOut = cloud.loginCard() != nullptr;

    const std::string captured = testing::internal::GetCapturedStderr();
    if (previous)
        setenv("LOG", restore.c_str(), 1);
    else
        unsetenv("LOG");
    log::resetForTesting();

    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(loggedOut);
    EXPECT_NE(captured.find("Cloud: logged in"), std::string::npos) << "the capture holds the login";
    EXPECT_NE(captured.find("Cloud: logged out"), std::string::npos);
    const std::string token = Token;
    for (std::size_t at = 0; at + 5 <= token.size(); ++at)
        EXPECT_EQ(captured.find(token.substr(at, 5)), std::string::npos) << token.substr(at, 5);
}

}  // namespace
