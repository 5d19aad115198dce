#include "gui/widgets/drag_label.h"

#include "gui/physical_window.h"
#include "gui/widgets/text.h"
#include "gui/menus/menu_test_support.h"

namespace {

using gui::DragLabel;

class DragLabelTest : public gui_test::MenuFixture {
protected:
    bool releaseButton(gui::PhysicalWindow& target, i32 button = 1) {
        gui::Event event = gui::Event::pointer(gui::EventKind::MouseUp, 10, 10, button);
        return target.onEvent(event);
    }

    bool cursorHeld(u8 kind) {
        Shared<u8> cursor = window.cursor.lock();
        return cursor && *cursor == kind;
    }
};

TEST_F(DragLabelTest, ReleaseIsHandledOnlyWhileADragRuns) {
    EXPECT_FALSE(releaseButton(mainWindow()));

    int released = 0;
    Shared<gui::PhysicalWindow::DragHandle> handle;
    for (i32 button : {1, 3}) {
        SCOPED_TRACE(button);
        released = 0;
        handle = mainWindow().startDrag("3 clips", [&] { ++released; });
        EXPECT_TRUE(releaseButton(mainWindow(), button));
        EXPECT_FALSE(releaseButton(mainWindow(), button));
        EXPECT_EQ(released, 1);
    }
}

TEST_F(DragLabelTest, ReleaseReachesWindowThroughTheRoot) {
    int released = 0;
    Shared<gui::PhysicalWindow::DragHandle> handle;
    handle = mainWindow().startDrag("clip", [&] {
        ++released;
        // The usual caller ends the drag from its callback.
        handle.reset();
    });
    hover({200.0f, 200.0f});
    release({200.0f, 200.0f});
    EXPECT_EQ(released, 1);
    EXPECT_EQ(mainWindow().dragLabel(), nullptr);
    EXPECT_FALSE(cursorHeld(DragLabel::MoveCursor));
}

TEST_F(DragLabelTest, LabelFollowsTheMouseWithTheMoveCursor) {
    auto handle = mainWindow().startDrag("Goal 12:03", [] {});
    gui::Widget* label = mainWindow().dragLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(isAttached(*label));
    EXPECT_TRUE(cursorHeld(DragLabel::MoveCursor));
    ASSERT_EQ(label->children.size(), 1u);
    EXPECT_EQ(static_cast<gui::Text&>(*label->children[0]).getText(), "Goal 12:03");

    for (Vec2f mouse : {Vec2f{300.0f, 200.0f}, Vec2f{20.0f, 5.0f}}) {
        hover(mouse);
        tick();
        EXPECT_FLOAT_EQ(label->position.x, mouse.x + 10.0f);
        EXPECT_FLOAT_EQ(label->position.y, mouse.y - 7.0f);
    }
}

TEST_F(DragLabelTest, ReleasingTheHandleEndsTheDragWithoutCallingBack) {
    int released = 0;
    auto handle = mainWindow().startDrag("clip", [&] { ++released; });
    Weak<gui::Widget> label = mainWindow().dragLabel()->weak_from_this();
    handle.reset();
    EXPECT_TRUE(label.expired());
    EXPECT_FALSE(cursorHeld(DragLabel::MoveCursor));
    EXPECT_FALSE(releaseButton(mainWindow()));
    EXPECT_EQ(released, 0);
    // The follow step is gone too.
    hover({100.0f, 100.0f});
    tick();
}

TEST_F(DragLabelTest, SecondDragReplacesTheFirstAndTheOldHandleLeavesItAlone) {
    int firstReleased = 0;
    int secondReleased = 0;
    auto first = mainWindow().startDrag("first", [&] { ++firstReleased; });
    Weak<gui::Widget> firstLabel = mainWindow().dragLabel()->weak_from_this();
    auto second = mainWindow().startDrag("second", [&] { ++secondReleased; });
    EXPECT_TRUE(firstLabel.expired());

    first.reset();
    ASSERT_NE(mainWindow().dragLabel(), nullptr);
    EXPECT_TRUE(cursorHeld(DragLabel::MoveCursor));
    EXPECT_TRUE(releaseButton(mainWindow()));
    EXPECT_EQ(firstReleased, 0);
    EXPECT_EQ(secondReleased, 1);
}

TEST_F(DragLabelTest, WindowGoneBeforeTheHandle) {
    gui_test::FakeNativeWindow otherNative;
    auto other = std::make_shared<gui::PhysicalWindow>(root, &otherNative);
    other->init();
    root->addChild(other);
    other->setRect({}, {400.0f, 300.0f});
    int released = 0;
    auto handle = other->startDrag("clip", [&] { ++released; });
    ASSERT_NE(other->dragLabel(), nullptr);
    EXPECT_FALSE(otherNative.cursor.expired());

    other->removeFromParent();
    other.reset();
    EXPECT_TRUE(otherNative.cursor.expired());
    handle.reset();
    tick();
    EXPECT_EQ(released, 0);
}

}  // namespace
