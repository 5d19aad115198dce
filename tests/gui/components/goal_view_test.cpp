// The goal picture's fit into the view, where locations fall on it and the tagging marker colours.

#include <gtest/gtest.h>

#include <cmath>

#include "gui/components/goal_view.h"
#include "gui/gui_test_support.h"

namespace {

using gui::GoalPoint;

class GoalViewTest : public gui_test::RootFixture {};

TEST_F(GoalViewTest, PictureFitsByAspect) {
    auto view = gui::makeChild<gui::GoalView>(*root);
    // Twice as wide as the picture: full height, centred, equal bands left and right.
    view->setDimensions({400, 100});
    view->fitPicture({10, 20}, 2.0f);
    EXPECT_FLOAT_EQ(view->imageSize.x, 200.0f);
    EXPECT_FLOAT_EQ(view->imageSize.y, 100.0f);
    EXPECT_FLOAT_EQ(view->imageOrigin.x, 110.0f);
    EXPECT_FLOAT_EQ(view->imageOrigin.y, 20.0f);
    // Taller than the picture: full width, resting on the bottom edge.
    view->setDimensions({200, 300});
    view->fitPicture({0, 0}, 2.0f);
    EXPECT_FLOAT_EQ(view->imageSize.x, 200.0f);
    EXPECT_FLOAT_EQ(view->imageOrigin.y, 200.0f);

    view->addGroup({{0.5f, 0.5f, false}}, {1, 0, 0, 1});
    EXPECT_EQ(view->groups.size(), 1u);
    view->clear();
    EXPECT_TRUE(view->groups.empty());
    EXPECT_TRUE(view->colors.empty());
}

TEST(GoalMarkers, LocationsMapOntoTheGoalMouth) {
    const Vec2f origin{100, 50};
    const float scale = 1000.0f;
    const Vec2f topLeftPost = gui::goalMarkerCentre({0, 0}, origin, scale);
    EXPECT_NEAR(topLeftPost.x, 100 + 98.0f, 1e-3f);
    EXPECT_NEAR(topLeftPost.y, 50 + 715.0f, 1e-3f);
    const Vec2f footOfRightPost = gui::goalMarkerCentre({1, 1}, origin, scale);
    EXPECT_NEAR(footOfRightPost.x, 100 + 902.0f, 1e-3f);
    EXPECT_NEAR(footOfRightPost.y, 50 + 1000.0f, 1e-3f);
    const Vec2f middle = gui::goalMarkerCentre({0.5f, 0.5f}, origin, scale);
    EXPECT_NEAR(middle.x, 100 + 500.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 50 + 857.5f, 1e-3f);
}

TEST(GoalMarkers, TagLocationColours) {
    const Vec4f green{0.2f, 1, 0.2f, 1}, yellow{1, 1, 0, 1}, red{1, 0.2f, 0.2f, 1};
    EXPECT_EQ(gui::tagLocationMarkerColor({0.5f, 0.5f, false}), green);
    EXPECT_EQ(gui::tagLocationMarkerColor({0.5f, 0.5f, true}), yellow);
    EXPECT_EQ(gui::tagLocationMarkerColor({1.2f, 0.5f, false}), red);
    EXPECT_EQ(gui::tagLocationMarkerColor({0.5f, -0.01f, true}), red);
    EXPECT_EQ(gui::tagLocationMarkerColor({std::nanf(""), 0.5f, false}), red);
    EXPECT_EQ(gui::tagLocationMarkerColor({1.0f, 0.0f, false}), green) << "the edges belong to the mouth";
}

}  // namespace
