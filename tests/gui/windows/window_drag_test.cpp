// Moving a window by its title strip and resizing it by its edges.

#include <gtest/gtest.h>

#include "gui/popups/popup_test_support.h"
#include "gui/root.h"

namespace {

class WindowDragTest : public gui_test::PopupFixture {
protected:
    // A 300 x 200 window centred in the 800 x 600 main window: its content starts at (250, 200).
    Shared<gui::Window> openWindow(gui::WindowParams params = {}) {
        if (!params.size) params.size = Vec2f{300, 200};
        auto window = std::make_shared<gui::Window>(root, std::move(params));
        window->init();
        root->addChild(window);
        frame();
        return window;
    }
    // A point of the title strip and of each edge strip of a window at (250, 200) sized 300 x 200.
    static constexpr Vec2f Title{400, 185};
    static constexpr Vec2f RightEdge{552, 300};
    static constexpr Vec2f BottomEdge{400, 402};
    static constexpr Vec2f TopRightCorner{553, 175};
};

TEST_F(WindowDragTest, TheTitleStripDragsTheWindowWhichFollowsThePointerOutsideTheFrame) {
    auto window = openWindow();
    ASSERT_EQ(window->position, (Vec2f{250, 200}));
    press(Title);
    EXPECT_TRUE(window->isDragging());
    hover(Title + Vec2f{-300, 150});
    frame();
    EXPECT_EQ(window->position, (Vec2f{-50, 350}));
    release(Title + Vec2f{-310, 160});
    EXPECT_FALSE(window->isDragging());
    frame();
    EXPECT_EQ(window->position, (Vec2f{-60, 360}));
    EXPECT_EQ(window->dimensions, (Vec2f{300, 200})) << "a drag never resizes";
    hover(Title);
    frame();
    EXPECT_EQ(window->position, (Vec2f{-60, 360})) << "after the release the window stays";
}

TEST_F(WindowDragTest, ADragBeyondTheMainWindowIsClampedByTheLayout) {
    auto window = openWindow();
    press(Title);
    hover({-500, 0});
    release({-500, 0});
    frame();
    EXPECT_EQ(window->position, (Vec2f{16 - 300, 72}));
}

TEST_F(WindowDragTest, EdgesResizeBothDimensionsAndTheCornerResizesWithoutMoving) {
    struct Case {
        Vec2f grab;
        Vec2f to;
        Vec2f size;
    };
    const Case cases[] = {
        {RightEdge, RightEdge + Vec2f{50, 20}, {350, 220}},
        {BottomEdge, BottomEdge + Vec2f{-30, 40}, {270, 240}},
        {TopRightCorner, TopRightCorner + Vec2f{40, 0}, {340, 200}},
    };
    for (const Case& c : cases) {
        auto window = openWindow();
        press(c.grab);
        EXPECT_TRUE(window->isResizing());
        EXPECT_FALSE(window->isDragging()) << "an edge takes precedence over the title strip";
        hover(c.to);
        release(c.to);
        frame();
        EXPECT_EQ(window->dimensions, c.size) << c.grab.x << "," << c.grab.y;
        EXPECT_EQ(window->getContent()->dimensions, c.size);
        EXPECT_FALSE(window->isResizing());
        root->children.pop_back();
    }
}

TEST_F(WindowDragTest, ResizeKeepsTheFloorAndTheLimitsInOrder) {
    struct Case {
        std::optional<float> minWidth, maxWidth, maxHeight;
        Vec2f expected;
    };
    // Shrinking by 250 x 190 asks for 50 x 10.
    const Case cases[] = {
        {{}, {}, {}, {128, 32}},
        {{100}, {}, {}, {128, 32}},
        {{}, {100}, {}, {100, 32}},
        {{}, {}, {20}, {128, 20}},
        {{200}, {150}, {}, {150, 32}},
    };
    for (const Case& c : cases) {
        gui::WindowParams params;
        params.minWidth = c.minWidth;
        params.maxWidth = c.maxWidth;
        params.maxHeight = c.maxHeight;
        auto window = openWindow(params);
        press(RightEdge);
        hover(RightEdge - Vec2f{250, 190});
        EXPECT_EQ(window->dimensions, c.expected);
        release(RightEdge - Vec2f{250, 190});
        root->children.pop_back();
    }
}

TEST_F(WindowDragTest, NoDragWithoutATitleBarAndNoResizeWhenNotResizable) {
    gui::WindowParams params;
    params.titleBar = false;
    params.resizable = false;
    auto window = openWindow(params);
    press(Title);
    EXPECT_FALSE(window->isDragging());
    release(Title);
    press(RightEdge);
    EXPECT_FALSE(window->isResizing());
    release(RightEdge);
}

TEST_F(WindowDragTest, ALostReleaseEndsTheDragOnFocusLossOrCancel) {
    auto window = openWindow();
    press(Title);
    ASSERT_TRUE(window->isDragging());
    send(gui::Event::of(gui::EventKind::FocusLost));
    EXPECT_FALSE(window->isDragging());
    hover(Title + Vec2f{100, 100});
    frame();
    EXPECT_EQ(window->position, (Vec2f{250, 200}));

    press(RightEdge);
    ASSERT_TRUE(window->isResizing());
    window->cancelInteractionRecursive();
    EXPECT_FALSE(window->isResizing());
    hover(RightEdge + Vec2f{100, 100});
    EXPECT_EQ(window->dimensions, (Vec2f{300, 200}));
}

TEST_F(WindowDragTest, ARightButtonPressOnTheTitleDoesNotDrag) {
    auto window = openWindow();
    press(Title, MouseButton::Right);
    EXPECT_FALSE(window->isDragging());
}

}  // namespace
