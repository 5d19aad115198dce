// The pitch point view on a headless root: one button per point after the posted rebuild,
// colours kept by point identity across rebuilds, and what a click on a button emits.

#include <gtest/gtest.h>

#include "cards/visual/pitch_points_view.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "visual/pitch/pitch.h"

namespace {

class PitchPointsViewTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        pitch = std::make_shared<visual::Pitch>();
        pitch->setSizeUnclamped(100, 50);
        a = pitch->addPoint(0.0f, 0.0f);
        b = pitch->addPoint(0.5f, 0.5f);
        host = add(*root, {0, 0}, {400, 200});
        view = gui::makeChild<visual::PitchPointsView>(*host);
        view->setRect({0, 0}, {400, 200});
        view->setMarginFraction(0.0f);
        view->onPointClicked.subscribe(scope, [this](const Shared<visual::PitchPoint>& p) { left.push_back(p); });
        view->onPointRightClicked.subscribe(scope, [this](const Shared<visual::PitchPoint>& p) { right.push_back(p); });
    }

    // Lays out (which posts a rebuild) and runs what was posted.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            frame();
            tick();
        }
    }

    Shared<visual::Pitch> pitch;
    Shared<visual::PitchPoint> a;
    Shared<visual::PitchPoint> b;
    Shared<gui_test::TestWidget> host;
    Shared<visual::PitchPointsView> view;
    std::vector<Shared<visual::PitchPoint>> left;
    std::vector<Shared<visual::PitchPoint>> right;
    WatcherMaster scope;
};

TEST_F(PitchPointsViewTest, AColourSetBeforeTheFirstRebuildReachesTheNewButton) {
    const Vec4f red{1, 0, 0, 1};
    view->setPointColor(b.get(), red);
    view->setPitch(pitch);
    settle();
    ASSERT_EQ(view->buttons().size(), 2u);
    EXPECT_EQ(view->buttons()[0].point.lock(), a);
    EXPECT_NE(view->buttons()[0].button->backgroundColor(), red);
    EXPECT_EQ(view->buttons()[1].button->backgroundColor(), red);
    // Centred on the point: (0.5, 0.5) of a 100 x 50 pitch filling 400 x 200.
    EXPECT_EQ(view->buttons()[1].button->position, (Vec2f{190, 90}));
    EXPECT_EQ(view->buttons()[1].button->dimensions, (Vec2f{20, 20}));

    const Vec4f green{0, 1, 0, 1};
    view->setPointColor(a.get(), green);
    EXPECT_EQ(view->buttons()[0].button->backgroundColor(), green) << "an existing button changes at once";
}

TEST_F(PitchPointsViewTest, ARemovedPointKeepsItsColourButLosesItsButton) {
    const Vec4f blue{0, 0, 1, 1};
    view->setPitch(pitch);
    view->setPointColor(b.get(), blue);
    settle();
    pitch->removePoint(b);
    view->requestRebuild();
    settle();
    ASSERT_EQ(view->buttons().size(), 1u);
    EXPECT_EQ(view->container()->children.size(), 1u);
    // Put back, the same point object gets its colour again.
    pitch->points().push_back(b);
    view->requestRebuild();
    settle();
    EXPECT_EQ(view->buttons()[1].button->backgroundColor(), blue);

    // A click on a button whose point died meanwhile emits an empty point.
    visual::PitchPointsView::ButtonNode dead;
    {
        auto gone = std::make_shared<visual::PitchPoint>();
        dead.point = gone;
    }
    view->clickNode(dead, 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], nullptr);
}

TEST_F(PitchPointsViewTest, LeftAndRightClicksEmitTheirPointTheMiddleButtonNothing) {
    view->setPitch(pitch);
    settle();
    const visual::PitchPointsView::ButtonNode node = view->buttons()[1];
    view->clickNode(node, 1);
    view->clickNode(node, 3);
    view->clickNode(node, 2);
    EXPECT_EQ(left, (std::vector<Shared<visual::PitchPoint>>{b}));
    EXPECT_EQ(right, (std::vector<Shared<visual::PitchPoint>>{b}));

    // Through the button's own click: posted to the window's queue, then emitted.
    node.button->click();
    settle();
    EXPECT_EQ(left.size(), 2u);
}

TEST_F(PitchPointsViewTest, TwoRefreshesGiveOneSetOfButtons) {
    view->setPitch(pitch);
    view->requestRebuild();
    view->requestRebuild();
    settle();
    EXPECT_EQ(view->buttons().size(), 2u);
    EXPECT_EQ(view->container()->children.size(), 2u);
}

TEST_F(PitchPointsViewTest, ARebuildDoesNotLayTheViewOutAgain) {
    view->setPitch(pitch);
    settle();
    const gui::Button* first = view->buttons()[0].button;
    settle();
    settle();
    EXPECT_EQ(view->buttons()[0].button, first) << "the buttons' own layout must not post another rebuild";
}

TEST_F(PitchPointsViewTest, ARebuildPostedBeforeTheViewWentIsDropped) {
    view->setPitch(pitch);
    view->requestRebuild();
    view->removeFromParent();
    view.reset();
    settle();  // must not touch the destroyed view
    SUCCEED();
}

}  // namespace
