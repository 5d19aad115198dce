// Smoothing and resampling of curved strokes, measuring straight ones, and the single-point
// spline evaluation.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "util/math/vec.h"
#include "visual/path_smoothing.h"

namespace {

using namespace visual;

StrokeStyle curvedStyle(std::vector<Vec2f> points, TrailStyle trail, float width, float offset = 0, float height = 0) {
    StrokeStyle style;
    PathGeometry::setPoints(style, points);
    StrokeParams stroke;
    stroke.curved = true;
    stroke.style = trail;
    stroke.width = width;
    stroke.offset = offset;
    stroke.height = height;
    style.setStroke(stroke);
    return style;
}

TEST(PathSmoothing, TwoPointsResampleEveryFourAndAHalf) {
    // Width 1, dotted: spacing 4.5; 100 evaluations 0.2 apart along the x axis.
    const SmoothedPath path = smoothPath(curvedStyle({{0, 0}, {20, 0}}, TrailStyle::dotted, 1));
    EXPECT_EQ(path.spacing, 4.5f);
    ASSERT_EQ(path.points.size(), 6u);
    EXPECT_EQ(path.points.front(), (Vec2f{0, 0}));
    for (std::size_t i = 1; i + 1 < path.points.size(); ++i) {
        EXPECT_NEAR(path.points[i].y, 0, 1e-6f) << "a degree-1 curve is the segment itself";
        const float gap = path.points[i].x - path.points[i - 1].x;
        EXPECT_GE(gap, 4.5f - 1e-4f);
        EXPECT_LT(gap, 4.5f + 0.2f + 1e-4f);
    }
    // The last evaluation (just short of the end) is kept at height 0.
    EXPECT_NEAR(path.points.back().x, 19.8f, 1e-4f);
    EXPECT_NEAR(path.length, path.points.back().x, 1e-4f);

    const SmoothedPath lifted = smoothPath(curvedStyle({{0, 0}, {20, 0}}, TrailStyle::dotted, 1, 0, 2));
    ASSERT_EQ(lifted.points.size(), 5u) << "with a height the short last part gives no sample";
    EXPECT_LT(lifted.points.back().x, 19);
}

TEST(PathSmoothing, OffsetStartsThePatternPartWay) {
    struct Case {
        float offset;
        float secondSample;  // distance along the line
    };
    for (const Case c :
         {Case{10, 3.5f}, Case{-10, 4.5f}, Case{0, 4.5f}, Case{std::numeric_limits<float>::quiet_NaN(), 4.5f}}) {
        const SmoothedPath path = smoothPath(curvedStyle({{0, 0}, {0, 20}}, TrailStyle::dotted, 1, c.offset));
        ASSERT_GE(path.points.size(), 2u) << c.offset;
        EXPECT_GE(path.points[1].y, c.secondSample - 1e-4f) << c.offset;
        EXPECT_LT(path.points[1].y, c.secondSample + 0.2f + 1e-4f) << c.offset;
    }
}

TEST(PathSmoothing, DegreeFollowsThePointCount) {
    // With keepLast the last kept sample is the last evaluation, just short of the end point.
    SplineSampling request;
    const Vec2f five[] = {{0, 0}, {10, 10}, {20, -10}, {30, 10}, {40, 0}};
    request.points = five;
    request.pointCount = 5;
    request.sampleCount = 400;
    request.degree = 3;
    request.spacing = 1;
    request.keepLast = true;
    const std::vector<Vec2f> cubic = resampleSpline(request);
    ASSERT_GT(cubic.size(), 10u);
    EXPECT_EQ(cubic.front(), five[0]);
    EXPECT_LT(vec::distance2(cubic.back(), five[4]), 0.5f);
    // A clamped cubic through five points does not pass through the inner control points.
    EXPECT_LT(std::abs(evaluateSpline(five, 5, 0.5f).y), 9.0f);
    EXPECT_EQ(evaluateSpline(five, 5, 0), five[0]);
    EXPECT_EQ(evaluateSpline(five, 5, 1), five[4]);

    request.degree = 5;
    EXPECT_TRUE(resampleSpline(request).empty()) << "a degree not below the point count";
    request.degree = 3;
    request.sampleCount = 0;
    EXPECT_TRUE(resampleSpline(request).empty());

    // Three points: the parabola of degree 2, here the quadratic Bézier curve.
    const Vec2f three[] = {{0, 0}, {1, 2}, {2, 0}};
    const Vec2f top = evaluateSpline(three, 3, 0.5f);
    EXPECT_NEAR(top.x, 1, 1e-6f);
    EXPECT_NEAR(top.y, 1, 1e-6f);
    EXPECT_EQ(evaluateSpline(three, 2, 0.5f), (Vec2f{0, 0}));
    EXPECT_EQ(evaluateSpline(five, 5, 7), five[4]) << "u is clamped";
}

TEST(PathSmoothing, DegenerateInputGivesAnEmptyPath) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Vec2f> points;
        float width;
    };
    const Case cases[] = {
        {"one point", {{1, 1}}, 1},
        {"equal points", {{1, 1}, {1, 1}, {1, 1}}, 1},
        {"NaN point", {{0, 0}, {nan, 1}, {5, 5}}, 1},
        {"infinite point", {{0, 0}, {inf, 1}}, 1},
        {"zero width", {{0, 0}, {10, 0}}, 0},
        {"negative width", {{0, 0}, {10, 0}}, -1},
        {"NaN width", {{0, 0}, {10, 0}}, nan},
    };
    for (const Case& c : cases) {
        const SmoothedPath path = smoothPath(curvedStyle(c.points, TrailStyle::solid, c.width));
        EXPECT_TRUE(path.points.empty()) << c.name;
        EXPECT_EQ(path.length, 0) << c.name;
    }
    EXPECT_TRUE(smoothPath(StrokeStyle()).points.empty());
}

TEST(PathSmoothing, EvaluationsAreCappedForThinStrokes) {
    // 50 × 4 / 0.0001 evaluations would be two million: the cap keeps 5000, so at most 5000 samples.
    const SmoothedPath path = smoothPath(curvedStyle({{0, 0}, {1, 1}, {2, 0}, {3, 1}}, TrailStyle::solid, 0.0001f));
    EXPECT_LE(path.points.size(), MaxSplineSamples);
    EXPECT_GT(path.points.size(), 100u);
}

TEST(PathSmoothing, StraightStrokesAreOnlyMeasured) {
    StrokeStyle style;
    EXPECT_EQ(measurePath(style).length, 0);
    const Vec2f points[] = {{0, 0}, {3, 4}, {3, 10}};
    PathGeometry::setPoints(style, points);
    const SmoothedPath path = measurePath(style);
    EXPECT_EQ(path.length, 11);
    EXPECT_EQ(path.spacing, 0);
    EXPECT_TRUE(path.points.empty());
}

}  // namespace
