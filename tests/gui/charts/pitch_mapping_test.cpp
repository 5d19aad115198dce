// The pitch views' mapping between pitch and widget coordinates, and the base view's layout.

#include <gtest/gtest.h>

#include <cmath>

#include "gui/charts/pitch_mapping.h"
#include "gui/charts/pitch_view_base.h"
#include "visual/pitch/pitch.h"
#include "gui/gui_test_support.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"

namespace {

using gui::PitchFrame;

PitchFrame football(Vec2f widget, bool vertical = false, Vec2f offset = {0, 0}, Vec2f size = {1, 1}) {
    PitchFrame f;
    f.widgetSize = widget;
    f.hasPitch = true;
    f.pitchWidth = 105.0f;
    f.pitchHeight = 68.0f;
    f.vertical = vertical;
    f.windowOffset = offset;
    f.windowSize = size;
    return f;
}

TEST(PitchMapping, WholePitchInASquareWidgetKeepsItsProportionsAndIsCentred) {
    const auto p = football({200, 200}).pitchRect();
    EXPECT_NEAR(p.position.x, 6.0f, 1e-4);
    EXPECT_NEAR(p.position.y, 39.124f, 1e-3);
    EXPECT_NEAR(p.size.x, 188.0f, 1e-4);
    EXPECT_NEAR(p.size.y, 121.752f, 1e-3);

    const auto v = football({200, 200}, true).pitchRect();
    EXPECT_NEAR(v.position.x, 39.124f, 1e-3);
    EXPECT_NEAR(v.position.y, 6.0f, 1e-4);
    EXPECT_NEAR(v.size.x, 121.752f, 1e-3);
    EXPECT_NEAR(v.size.y, 188.0f, 1e-4);

    const auto o = football({200, 200}).outerRect();
    EXPECT_NEAR(o.position.y, 33.124f, 1e-3);
    EXPECT_NEAR(o.size.x, 200.0f, 1e-4);
}

TEST(PitchMapping, ViewWithoutPitchHasAnEmptyRectangleAndMapsNothingToNaN) {
    PitchFrame f;
    f.widgetSize = {200, 100};
    EXPECT_EQ(f.pitchRect().size.x, 0.0f);
    const auto o = f.outerRect();
    EXPECT_FLOAT_EQ(o.position.x, -3.0f);
    EXPECT_FLOAT_EQ(o.size.y, 6.0f);
    const Vec2f q = f.toPitch({50, 50});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    // A widget without room shows no pitch either.
    EXPECT_EQ(football({0, 50}).pitchRect().size.x, 0.0f);
}

TEST(PitchMapping, RightHalfWindowPutsTheCentreSpotOnTheLeftEdge) {
    const PitchFrame f = football({300, 200}, false, {0.5f, 0.0f}, {0.5f, 1.0f});
    const auto p = f.pitchRect();
    const Vec2f spot = f.toWidget({f.aspect() / 2, 0.5f});
    EXPECT_NEAR(spot.x, p.position.x, 1e-3);
    EXPECT_NEAR(spot.y, p.position.y + p.size.y / 2, 1e-3);
}

TEST(PitchMapping, VerticalViewTurnsThePitchClockwise) {
    const PitchFrame f = football({200, 200}, true);
    const auto p = f.pitchRect();
    // The pitch's top-left corner lands at the top right, its left end at the top.
    const Vec2f corner = f.toWidget({0, 0});
    EXPECT_NEAR(corner.x, p.position.x + p.size.x, 1e-3);
    EXPECT_NEAR(corner.y, p.position.y, 1e-3);
    const Vec2f rightEnd = f.toWidget({f.aspect(), 0.5f});
    EXPECT_NEAR(rightEnd.y, p.position.y + p.size.y, 1e-3);
}

TEST(PitchMapping, ToPitchUndoesToWidgetInEveryViewAndWindow) {
    struct Case {
        Vec2f widget;
        bool vertical;
        Vec2f offset;
        Vec2f size;
    };
    const Case cases[] = {
        {{200, 200}, false, {0, 0}, {1, 1}},         {{200, 200}, true, {0, 0}, {1, 1}},
        {{640, 360}, false, {0.5f, 0}, {0.5f, 1}},   {{640, 360}, true, {0.5f, 0}, {0.5f, 1}},
        {{300, 500}, false, {0.2f, 0.3f}, {0.4f, 0.5f}}, {{300, 500}, true, {0.2f, 0.3f}, {0.4f, 0.5f}},
    };
    const Vec2f points[] = {{0, 0}, {1.5441f, 1}, {0.77f, 0.5f}, {0.3f, 0.9f}, {-0.2f, 1.3f}};
    for (const Case& c : cases) {
        const PitchFrame f = football(c.widget, c.vertical, c.offset, c.size);
        for (const Vec2f p : points) {
            const Vec2f back = f.toPitch(f.toWidget(p));
            EXPECT_NEAR(back.x, p.x, 1e-4) << "vertical " << c.vertical << " offset " << c.offset.x;
            EXPECT_NEAR(back.y, p.y, 1e-4) << "vertical " << c.vertical << " offset " << c.offset.x;
        }
    }
}

TEST(PitchMapping, FullImageRectCoversTheWholePitchUnderTheWindow) {
    for (const bool vertical : {false, true}) {
        const PitchFrame f = football({640, 360}, vertical, {0.25f, 0.1f}, {0.5f, 0.6f});
        const Vec2f t{100, 50};
        const auto full = f.fullImageRect(t);
        const Vec2f a = f.toWidget({0, 0}) + t;
        const Vec2f b = f.toWidget({f.aspect(), 1}) + t;
        // The pitch's corners are the full picture's (turned) corners.
        const Vec2f expectA = vertical ? Vec2f{full.position.x + full.size.x, full.position.y} : full.position;
        const Vec2f expectB = vertical ? Vec2f{full.position.x, full.position.y + full.size.y} : full.position + full.size;
        EXPECT_NEAR(a.x, expectA.x, 1e-3) << vertical;
        EXPECT_NEAR(a.y, expectA.y, 1e-3) << vertical;
        EXPECT_NEAR(b.x, expectB.x, 1e-3) << vertical;
        EXPECT_NEAR(b.y, expectB.y, 1e-3) << vertical;
    }
}

class PitchViewBaseTest : public gui_test::RootFixture {};

TEST_F(PitchViewBaseTest, LayoutPlacesThePictureAndTheGroundAndKeepsACustomColour) {
    auto view = gui::makeChild<gui::PitchViewBase>(*root);
    ASSERT_EQ(view->children.size(), 2u);
    view->setRect({0, 0}, {200, 200});
    view->setBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    view->setPitch(std::make_shared<visual::Pitch>());
    root->processLayout({});

    auto* ground = static_cast<gui::Rectangle*>(view->children[0].get());
    auto* picture = static_cast<gui::Image*>(view->children[1].get());
    EXPECT_NEAR(picture->position.y, 39.124f, 1e-3);
    EXPECT_NEAR(picture->dimensions.x, 188.0f, 1e-3);
    EXPECT_NEAR(ground->position.y, 33.124f, 1e-3);
    EXPECT_FLOAT_EQ(ground->getColor().x, 0.1f);

    view->setVertical(true);
    root->processLayout({});
    EXPECT_NEAR(picture->dimensions.y, 188.0f, 1e-3);
    EXPECT_FLOAT_EQ(ground->getColor().y, 0.2f);
}

TEST_F(PitchViewBaseTest, WithoutACustomColourTheGroundTakesThePitchColour) {
    auto view = gui::makeChild<gui::PitchViewBase>(*root);
    view->setRect({0, 0}, {300, 200});
    auto pitch = std::make_shared<visual::Pitch>();
    pitch->setGroundType(visual::GroundType::grass);
    view->setPitch(pitch);
    root->processLayout({});
    auto* ground = static_cast<gui::Rectangle*>(view->children[0].get());
    EXPECT_NEAR(ground->getColor().y, 0.678431f, 1e-5);
}

}  // namespace
