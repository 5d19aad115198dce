#include <cmath>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/scroll_box.h"
#include "gui/key_state.h"
#include "gui/widgets/scrollbar.h"

namespace {

using gui_test::TestWidget;

// A box filling a 240 × 200 area at (50, 50), over content 200 × 300 (the vertical axis scrolls
// 100 pixels, the horizontal one not at all).
class ScrollBoxTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        area = add(*root, {50, 50}, {240, 200});
        box = gui::makeChild<gui::ScrollBox>(*area);
        content = gui::makeChild<TestWidget>(*box);
        content->setDimensions({200, 300});
        box->setContent(content);
        frame();
    }
    void TearDown() override { gui::setLeftShiftQuery(nullptr); }

    bool wheel(Vec2f at, float dy, float dx = 0.0f) {
        hover(at);
        gui::Event event = gui::Event::of(gui::EventKind::MouseWheel);
        event.wheel = {dx, dy};
        return send(event);
    }
    // Ticks with a frame after each, as the program runs them.
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            root->tick();
            frame();
        }
    }
    // A motion without a tick (hover() runs one, which steps the auto-scroll).
    void moveNow(Vec2f at) { pointer(gui::EventKind::MouseMove, at); }

    static constexpr Vec2f Middle{170, 150};

    Shared<TestWidget> area;
    Shared<gui::ScrollBox> box;
    Shared<TestWidget> content;
};

TEST_F(ScrollBoxTest, TakesItsParentsSizeAndShowsOnlyTheScrollbarThatIsNeeded) {
    EXPECT_EQ(box->dimensions, (Vec2f{240, 200}));
    EXPECT_TRUE(box->isScrollbarYVisible());
    EXPECT_FALSE(box->isScrollbarXVisible());
    EXPECT_FLOAT_EQ(box->scrollbarY().getHandleSize(), 2.0f / 3.0f);
    EXPECT_EQ(box->contentExtent(false), 300);
    EXPECT_EQ(box->scrollbarY().position, (Vec2f{228, 0}));
    EXPECT_EQ(box->scrollbarY().dimensions, (Vec2f{12, 200}));
    EXPECT_EQ(box->scrollbarX().position, (Vec2f{0, 188}));
    EXPECT_EQ(box->children.back().get(), &box->scrollbarY()) << "the scrollbars are drawn above the content";
}

TEST_F(ScrollBoxTest, FollowsAParentOfComputedSizeWhenThatParentIsResized) {
    Shared<TestWidget> outer = add(*root, {0, 300}, {400, 150});
    auto inner = gui::makeChild<TestWidget>(*outer);
    inner->setPosition({8, 8});
    inner->setWidthFromParent(-16);
    inner->setHeightFromParent(-16);
    auto nested = gui::makeChild<gui::ScrollBox>(*inner);
    frame();
    EXPECT_EQ(nested->dimensions, (Vec2f{376, 126}));

    outer->setDimensions({520, 150});
    frame();
    EXPECT_EQ(inner->dimensions, (Vec2f{496, 126}));
    EXPECT_EQ(nested->dimensions, inner->dimensions);
}

TEST_F(ScrollBoxTest, WheelEasesTheViewBySixtyPixelsPerUnit) {
    EXPECT_TRUE(wheel(Middle, -1.0f));
    EXPECT_FLOAT_EQ(box->scrollTarget(false), 0.6f);
    run(60);
    EXPECT_NEAR(box->scrollbarY().getPosition(), 0.6f, 1e-3);
    EXPECT_NEAR(box->contentOffset().y, -60.0f, 0.1f);
    EXPECT_EQ(box->contentOffset().x, 0.0f);

    // A second unit reaches the end; a third, once the view rests there, is left to the parent.
    EXPECT_TRUE(wheel(Middle, -1.0f));
    run(60);
    EXPECT_NEAR(box->contentOffset().y, -100.0f, 0.1f);
    EXPECT_FALSE(wheel(Middle, -1.0f));
    EXPECT_TRUE(wheel(Middle, 1.0f)) << "the other way still scrolls";
}

TEST_F(ScrollBoxTest, WheelWhileEasingMovesTheTargetOn) {
    wheel(Middle, -0.5f);
    EXPECT_FLOAT_EQ(box->scrollTarget(false), 0.3f);
    EXPECT_TRUE(wheel(Middle, -0.5f)) << "taken while the animation runs";
    EXPECT_FLOAT_EQ(box->scrollTarget(false), 0.6f);
}

TEST_F(ScrollBoxTest, WheelOverTheScrollbarIsTheScrollbars) {
    EXPECT_TRUE(wheel({284, 150}, -1.0f));
    EXPECT_FLOAT_EQ(box->scrollbarY().getPosition(), 1.0f / 3.0f) << "half the handle ratio, not 60 pixels";
    run(2);
    EXPECT_NEAR(box->contentOffset().y, -100.0f / 3.0f, 1e-3);
}

TEST_F(ScrollBoxTest, PointerEventsUpToTwelvePixelsBeyondTheRightAndBottomCountAsInside) {
    EXPECT_TRUE(wheel({301, 150}, -1.0f));
    EXPECT_FALSE(wheel({303, 150}, -1.0f));
    EXPECT_FALSE(wheel({170, 49}, -1.0f));
}

TEST_F(ScrollBoxTest, LeftShiftTurnsTheVerticalWheelHorizontal) {
    content->setDimensions({400, 150});
    frame();
    ASSERT_TRUE(box->isScrollbarXVisible());
    ASSERT_FALSE(box->isScrollbarYVisible());
    EXPECT_FALSE(wheel(Middle, -1.0f)) << "nothing to scroll vertically";
    gui::setLeftShiftQuery([] { return true; });
    EXPECT_TRUE(wheel(Middle, -1.0f));
    EXPECT_FLOAT_EQ(box->scrollTarget(true), 60.0f / 160.0f);
    run(60);
    EXPECT_NEAR(box->contentOffset().x, -60.0f, 0.1f);
}

TEST_F(ScrollBoxTest, SmallContentIsAlignedAndItsScrollbarHidden) {
    box->scrollTo(false, 100, false);
    run(2);
    ASSERT_NEAR(box->contentOffset().y, -100.0f, 1e-3);
    content->setDimensions({200, 150});
    const float expected[] = {0, 25, 50};
    for (int align = 0; align < 3; ++align) {
        box->setAlignVert(align);
        box->markDirty();
        frame();
        EXPECT_FALSE(box->isScrollbarYVisible());
        EXPECT_EQ(box->scrollbarY().getPosition(), 0.0f) << "a hidden scrollbar goes back to the start";
        EXPECT_EQ(box->contentOffset().y, expected[align]) << align;
    }
    box->setAlignHoriz(2);
    box->markDirty();
    frame();
    EXPECT_EQ(box->contentOffset().x, 40.0f);

    content->setDimensions({200, 200});
    frame();
    EXPECT_FALSE(box->isScrollbarYVisible()) << "content exactly as high as the box";
}

TEST_F(ScrollBoxTest, ScrollToJumpsAtTheNextTick) {
    box->scrollTo(false, 250, false);
    EXPECT_EQ(box->scrollTarget(false), 1.0f) << "2.5 limited to 1";
    EXPECT_EQ(box->scrollbarY().getPosition(), 0.0f);
    root->tick();
    EXPECT_EQ(box->scrollbarY().getPosition(), 1.0f);
    frame();
    EXPECT_EQ(box->contentOffset().y, -100.0f);

    box->scrollTo(false, 50, true);
    root->tick();
    EXPECT_NEAR(box->scrollbarY().getPosition(), 1.0f - 0.5f * 0.4f, 1e-5) << "eased from where it was";
    run(60);
    EXPECT_NEAR(box->contentOffset().y, -50.0f, 0.1f);
}

TEST_F(ScrollBoxTest, ScrollToChildBringsItsTopToTheMiddle) {
    auto row = add(*content, {0, 150}, {200, 20});
    auto nested = add(*content, {0, 120}, {200, 60});
    auto deep = add(*nested, {0, 30}, {200, 10});
    auto stranger = add(*root, {0, 150}, {10, 10});

    box->scrollToChild(*row, false);
    EXPECT_FLOAT_EQ(box->scrollTarget(false), 0.5f);
    box->scrollToChild(*deep, false);
    EXPECT_FLOAT_EQ(box->scrollTarget(false), 0.5f) << "the offsets of every level are summed";
    box->scrollToChild(*stranger, false);
    EXPECT_FLOAT_EQ(box->scrollTarget(false), 0.5f) << "a widget outside the box changes nothing";
    root->tick();
    frame();
    EXPECT_EQ(box->contentOffset().y, -50.0f);
}

TEST_F(ScrollBoxTest, DisabledAxisHidesItsScrollbarAndStopsScrolling) {
    box->setScrollYEnabled(false);
    EXPECT_FALSE(box->isScrollbarYVisible());
    frame();
    EXPECT_FALSE(box->isScrollbarYVisible()) << "no longer measured";
    EXPECT_FALSE(wheel(Middle, -1.0f));
    run(10);
    EXPECT_EQ(box->contentOffset().y, 0.0f);
}

TEST_F(ScrollBoxTest, DraggingTheScrollbarMovesTheContentAtTheNextFrame) {
    // The handle is 133 long and travels 66.7 pixels; 33 of them are 0.495.
    press({284, 100});
    hover({284, 133});
    release({284, 133});
    EXPECT_NEAR(box->scrollbarY().getPosition(), 0.495f, 1e-5);
    frame();
    EXPECT_NEAR(box->contentOffset().y, -49.5f, 1e-3);

    // A later wheel eases on from there.
    wheel(Middle, -0.25f);
    EXPECT_NEAR(box->scrollTarget(false), 0.645f, 1e-5);
}

TEST_F(ScrollBoxTest, AnimationsStartFromWhereTheScrollbarWasDragged) {
    press({284, 100});
    hover({284, 133});
    release({284, 133});
    // Eased from 0.495, not from the start where the last animation left the axis.
    box->scrollTo(false, 100, true);
    root->tick();
    EXPECT_NEAR(box->scrollbarY().getPosition(), 0.495f + 0.505f * 0.4f, 1e-5);
}

TEST_F(ScrollBoxTest, PressDraggedToAnEdgeScrollsFasterUpToALimit) {
    press(Middle);
    moveNow({170, 245});
    for (int i = 1; i <= 5; ++i) root->tick();
    EXPECT_NEAR(box->autoScrollVelocity().y, 2.0f, 1e-4);
    EXPECT_EQ(box->autoScrollVelocity().x, 0.0f) << "the horizontal middle is no edge";
    const float target = box->scrollTarget(false);
    EXPECT_NEAR(target, (0.4f + 0.8f + 1.2f + 1.6f + 2.0f) / 100.0f, 1e-4);

    for (int i = 0; i < 100; ++i) root->tick();
    EXPECT_FLOAT_EQ(box->autoScrollVelocity().y, 32.0f);

    moveNow({170, 60});
    EXPECT_FLOAT_EQ(box->autoScrollVelocity().y, 32.0f);
    root->tick();
    EXPECT_FLOAT_EQ(box->autoScrollVelocity().y, 31.6f) << "the other edge slows it down first";
    moveNow(Middle + Vec2f{0, 60});
    root->tick();
    EXPECT_EQ(box->autoScrollVelocity(), (Vec2f{0, 0})) << "back in the middle it stops at once";

    release(Middle);
    moveNow({170, 245});
    root->tick();
    EXPECT_EQ(box->autoScrollVelocity(), (Vec2f{0, 0})) << "the release ends it";
}

TEST_F(ScrollBoxTest, NoAutoScrollWithinTheDeadZoneOrFromAPressNearAnEdge) {
    press({170, 220});
    moveNow({170, 245});
    root->tick();
    EXPECT_EQ(box->autoScrollVelocity().y, 0.0f) << "25 pixels from the press";
    release({170, 245});

    press({60, 150});
    moveNow({170, 245});
    for (int i = 0; i < 5; ++i) root->tick();
    EXPECT_EQ(box->autoScrollVelocity().y, 0.0f) << "the press was 10 pixels from the left edge";
    release({170, 245});
}

TEST_F(ScrollBoxTest, PointerLeavingIsSeenOnceByTheContent) {
    int motions = 0;
    content->onEventStep = [&](TestWidget&, gui::Event& event) {
        if (event.kind == gui::EventKind::MouseMove) ++motions;
        return false;
    };
    hover(Middle);
    EXPECT_EQ(motions, 1);
    hover({400, 400});
    EXPECT_EQ(motions, 2) << "the motion that leaves";
    hover({410, 400});
    EXPECT_EQ(motions, 2);
}

TEST_F(ScrollBoxTest, APressReachesTheContentOnce) {
    int presses = 0;
    content->onEventStep = [&](TestWidget&, gui::Event& event) {
        if (event.kind == gui::EventKind::MouseDown) ++presses;
        return false;
    };
    EXPECT_FALSE(press(Middle));
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollBoxTest, ContentGoneLeavesTheScrollbarsAsTheyWere) {
    box->scrollTo(false, 100, false);
    run(2);
    content->removeFromParent();
    content.reset();
    frame();
    EXPECT_EQ(box->contentOffset(), (Vec2f{0, 0}));
    EXPECT_TRUE(box->isScrollbarYVisible());
    EXPECT_EQ(box->scrollbarY().getPosition(), 1.0f);
    EXPECT_TRUE(wheel(Middle, 1.0f));
    run(60);
    EXPECT_NEAR(box->scrollbarY().getPosition(), 0.4f, 1e-3);
}

TEST_F(ScrollBoxTest, NothingRunsOnceTheViewRests) {
    int motions = 0;
    content->onEventStep = [&](TestWidget&, gui::Event& event) {
        if (event.kind == gui::EventKind::MouseMove) ++motions;
        return false;
    };
    wheel(Middle, -1.0f);
    run(60);
    const int settled = motions;
    run(10);
    EXPECT_EQ(motions, settled) << "no frame step re-places the content of a resting box";
}

TEST_F(ScrollBoxTest, AScrollbarOutlivingItsBoxNoLongerCallsIt) {
    Shared<gui::Widget> bar = box->scrollbarY().shared_from_this();
    box->scrollTo(false, 100, true);
    root->tick();
    area->clearChildren();
    box.reset();
    content.reset();
    run(3);
    static_cast<gui::Scrollbar&>(*bar).setPosition(0.2f, true);
    run(3);
    EXPECT_FLOAT_EQ(static_cast<gui::Scrollbar&>(*bar).getPosition(), 0.2f);
}

}  // namespace
