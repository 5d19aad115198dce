// The window's placement, content sizing and close requests.

#include <gtest/gtest.h>

#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/text.h"
#include "gui/popups/popup_test_support.h"

namespace {

using gui_test::PopupFixture;

class WindowTest : public PopupFixture {
protected:
    Shared<gui::Window> openWindow(gui::WindowParams params = {}) {
        auto window = std::make_shared<gui::Window>(root, std::move(params));
        window->init();
        root->addChild(window);
        window->setOnClose([this](bool explicitClose) { closes.push_back(explicitClose); });
        frame();
        return window;
    }

    std::vector<bool> closes;
};

TEST_F(WindowTest, CentresItselfAtTheFirstLayoutWithASize) {
    gui::WindowParams params;
    params.size = Vec2f{300, 200};
    auto window = openWindow(params);
    EXPECT_EQ(window->position, (Vec2f{250, 200}));
    EXPECT_EQ(window->getContent()->dimensions, (Vec2f{300, 200}));
    EXPECT_EQ(window->getContent()->getType(), gui::WidgetType::Buffered);
}

TEST_F(WindowTest, LayoutKeepsTheWindowInsideTheMainWindow) {
    gui::WindowParams params;
    params.size = Vec2f{300, 200};
    auto window = openWindow(params);
    window->setPosition({-500, 10});
    frame();
    EXPECT_EQ(window->position, (Vec2f{16 - 300, 72}));
    window->setPosition({900, 700});
    frame();
    EXPECT_EQ(window->position, (Vec2f{800 - 16, 600 - 16}));
}

TEST_F(WindowTest, PlaceAtMouseFlipsInTheFarHalves) {
    gui::WindowParams params;
    params.size = Vec2f{100, 50};
    auto window = openWindow(params);
    struct Case {
        Vec2f mouse;
        Vec2f expected;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}}, {{400, 100}, {300, 100}}, {{100, 300}, {100, 250}}, {{399, 299}, {399, 299}}};
    for (const Case& c : cases) {
        hover(c.mouse);
        window->placeAtMouse();
        EXPECT_EQ(window->position, c.expected) << c.mouse.x << "," << c.mouse.y;
    }
}

TEST_F(WindowTest, ContentSizeFollowsTheFirstChildAndKeepsTheSizeWithoutOne) {
    gui::WindowParams params;
    params.size = Vec2f{300, 200};
    auto window = openWindow(params);
    window->setContentSize(true, true);
    EXPECT_EQ(window->dimensions, (Vec2f{300, 200}));
    add(*window, {}, {120, 40});
    window->setContentSize(true, false);
    EXPECT_EQ(window->dimensions, (Vec2f{120, 200}));
    window->setContentSize(false, true);
    EXPECT_EQ(window->dimensions, (Vec2f{120, 40}));
}

TEST_F(WindowTest, CloseRequestsArePostedWithTheirKind) {
    gui::WindowParams params;
    params.title = "A_TITLE";
    params.size = Vec2f{300, 200};
    auto window = openWindow(params);
    EXPECT_EQ(window->titleText()->getText(), "A_TITLE") << "the key itself without a language";

    pressEscape();
    drain();
    click(*window->closeButton());
    drain();
    clickAt(Outside);
    drain();
    EXPECT_EQ(closes, (std::vector<bool>{false, true, false}));
}

TEST_F(WindowTest, EscapeIsStillDispatchedToTheContentAndCanBeSwitchedOff) {
    gui::WindowParams params;
    params.closeOnEscape = false;
    params.size = Vec2f{300, 200};
    auto window = openWindow(params);
    auto child = add(*window, {}, {10, 10});
    int keys = 0;
    child->onEventStep = [&](gui_test::TestWidget&, gui::Event& event) {
        keys += event.kind == gui::EventKind::KeyDown;
        return false;
    };
    pressEscape();
    drain();
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(closes.empty());
}

TEST_F(WindowTest, AReplacedCloseCallableStillServesACloseAlreadyPosted) {
    auto window = openWindow();
    pressEscape();
    std::vector<bool> second;
    window->setOnClose([&](bool e) { second.push_back(e); });
    drain();
    EXPECT_EQ(closes, (std::vector<bool>{false}));
    EXPECT_TRUE(second.empty());
}

TEST_F(WindowTest, APostedCloseIsDroppedWithTheWindow) {
    auto window = openWindow();
    // Straight to the window, so that nothing drains the queue before the window goes.
    gui::Event escape = gui::Event::keyPress(gui::KeyEscape);
    window->onEvent(escape);
    window->removeFromParent();
    window.reset();
    drain();
    EXPECT_TRUE(closes.empty());
}

TEST_F(WindowTest, AModalWindowTakesEveryEventButAnOutsidePressStillDismissesIt) {
    gui::WindowParams params;
    params.modal = true;
    params.size = Vec2f{300, 200};
    auto window = openWindow(params);
    EXPECT_TRUE(hover(Outside)) << "motion outside is taken";
    clickAt(Outside);
    drain();
    EXPECT_EQ(backdropPresses, 1) << "consumeOutsideClick is off";
    EXPECT_EQ(closes, (std::vector<bool>{false}));
    EXPECT_EQ(root->getActiveWindow(), window.get()) << "a modal window stays active";
}

TEST_F(WindowTest, AnInactiveWindowPressedInsideBecomesActiveAndConsumesThePress) {
    gui::WindowParams params;
    params.activate = false;
    params.size = Vec2f{300, 200};
    auto window = openWindow(params);
    EXPECT_EQ(root->getActiveWindow(), nullptr);
    EXPECT_TRUE(press(window->cachedPosition + Vec2f{5, 5}));
    EXPECT_EQ(root->getActiveWindow(), window.get());
    window.reset();
    root->children.pop_back();
    EXPECT_EQ(root->getActiveWindow(), nullptr) << "a destroyed window is no longer active";
}

TEST_F(WindowTest, AppearsAtOnceWithAnimationsOff) {
    root->setAnimationsDisabled(true);
    auto window = openWindow();
    EXPECT_EQ(window->appearProgress(), 1.0f);
}

TEST_F(WindowTest, AppearsOverFifteenTicks) {
    auto window = openWindow();
    for (int i = 0; i < 7; ++i) {
        tick();
        frame();
    }
    EXPECT_GT(window->appearProgress(), 0.0f);
    EXPECT_LT(window->appearProgress(), 1.0f);
    tick(10);
    frame();
    EXPECT_EQ(window->appearProgress(), 1.0f);
}

TEST_F(WindowTest, BlurringTheBackgroundMakesTheFrameTranslucent) {
    gui::WindowParams params;
    params.blurBackground = true;
    auto window = openWindow(params);
    EXPECT_TRUE(window->blursBackground());
    EXPECT_FLOAT_EQ(window->frameColour().w, 0.6f);
}

}  // namespace
