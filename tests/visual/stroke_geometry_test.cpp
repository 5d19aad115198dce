// Stroke tessellation: the worked straight stroke, dashes, heads and the border pass, the stroke
// parameter along every style, and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "util/math/vec.h"
#include "visual/stroke_geometry.h"

namespace {

using namespace visual;

struct StyleSetup {
    std::vector<Vec2f> points;
    TrailStyle trail = TrailStyle::solid;
    bool curved = false;
    float width = 1;
    float height = 0;
    float offset = 0;
    bool head = true;
    ArrowheadType headType = ArrowheadType::arrow;
    float headWidth = 0.5f;
};

StrokeStyle makeStyle(const StyleSetup& setup) {
    StrokeStyle style;
    PathGeometry::setPoints(style, setup.points);
    StrokeParams stroke;
    stroke.style = setup.trail;
    stroke.curved = setup.curved;
    stroke.width = setup.width;
    stroke.height = setup.height;
    stroke.offset = setup.offset;
    style.setStroke(stroke);
    ArrowheadParams head;
    head.visible = setup.head;
    head.type = setup.headType;
    head.width = setup.headWidth;
    style.setArrowhead(head);
    return style;
}

float area(const StrokeTriangle& t) {
    return 0.5f * std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y));
}

Vec2f minimum(const std::vector<StrokeTriangle>& triangles, std::size_t first, std::size_t count) {
    Vec2f low{1e30f, 1e30f};
    for (std::size_t i = first; i < first + count; ++i)
        for (Vec2f p : triangles[i]) low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    return low;
}

Vec2f maximum(const std::vector<StrokeTriangle>& triangles, std::size_t first, std::size_t count) {
    Vec2f high{-1e30f, -1e30f};
    for (std::size_t i = first; i < first + count; ++i)
        for (Vec2f p : triangles[i]) high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    return high;
}

TEST(StrokeGeometryStraight, SolidStrokeOfTheWorkedExample) {
    // Width 1 from (0, 0) to (10, 0), height 0, no head: a disc at each end and 6 quads.
    const StrokeGeometry geometry = buildStrokeGeometry(makeStyle({.points = {{0, 0}, {10, 0}}, .head = false}), 1);
    ASSERT_EQ(geometry.triangles.size(), 16u + 12u + 16u + 1u) << "discs, band and the collapsed head";
    ASSERT_EQ(geometry.parameters.size(), geometry.triangles.size());
    const Vec2f low = minimum(geometry.triangles, 16, 12);
    const Vec2f high = maximum(geometry.triangles, 16, 12);
    EXPECT_NEAR(low.y, -1, 1e-6f);
    EXPECT_NEAR(high.y, 1, 1e-6f);
    EXPECT_NEAR(low.x, 0, 1e-6f);
    EXPECT_NEAR(high.x, 10, 1e-5f);
    for (std::size_t quad = 0; quad < 6; ++quad) {
        const StrokeTriangle& first = geometry.triangles[16 + 2 * quad];
        EXPECT_NEAR(first[0].x, 10.0f * quad / 6, 1e-5f) << "seven samples split the band evenly";
        EXPECT_EQ(geometry.parameters[16 + 2 * quad], (StrokeTriangleParameters{0, 1, 0}));
    }
    // Round joins: 16 triangles of radius 1 around each end point, every parameter 1.
    EXPECT_EQ(geometry.triangles[0][0], (Vec2f{0, 0}));
    EXPECT_EQ(geometry.triangles[28][0], (Vec2f{10, 0}));
    EXPECT_EQ(geometry.parameters[0], (StrokeTriangleParameters{1, 1, 1}));
    EXPECT_NEAR(geometry.triangles[0][1].y, 1, 1e-6f);
    EXPECT_EQ(area(geometry.triangles.back()), 0) << "a hidden head has length 0";

    // Dotted: quads 0, 2 and 4 of the six.
    const StrokeGeometry dotted = buildStrokeGeometry(
        makeStyle({.points = {{0, 0}, {10, 0}}, .trail = TrailStyle::dotted, .head = false}), 1);
    ASSERT_EQ(dotted.triangles.size(), 16u + 6u + 16u + 1u);
    for (std::size_t dash = 0; dash < 3; ++dash)
        EXPECT_NEAR(dotted.triangles[16 + 2 * dash][0].x, 10.0f * (2 * dash) / 6, 1e-5f);

    // A segment shorter than its width still gets four samples; with a height there are no joins.
    const StrokeGeometry shortOne = buildStrokeGeometry(
        makeStyle({.points = {{0, 0}, {0.5f, 0}}, .height = 1, .head = false}), 1);
    EXPECT_EQ(shortOne.triangles.size(), 6u + 1u);
}

TEST(StrokeGeometryStraight, TwoTracksAndCirclesAndInset) {
    const StrokeGeometry tracks = buildStrokeGeometry(
        makeStyle({.points = {{0, 0}, {10, 0}}, .trail = TrailStyle::twoTrack, .height = 1}), 1);
    // Two bands of 6 quads, half-width 1/3, centred 0.65 to either side; then the head.
    ASSERT_EQ(tracks.triangles.size(), 24u + 1u);
    EXPECT_NEAR(maximum(tracks.triangles, 0, 12).y, 0.65f + 1.0f / 3, 1e-5f);
    EXPECT_NEAR(minimum(tracks.triangles, 0, 12).y, 0.65f - 1.0f / 3, 1e-5f);
    EXPECT_NEAR(minimum(tracks.triangles, 12, 12).y, -0.65f - 1.0f / 3, 1e-5f);

    // Dotted circles: m = 7 / 1.5 = 4 samples, discs at the two inner ones with radius w whatever
    // the scale.
    for (const float scale : {1.0f, 1.5f}) {
        const StrokeGeometry circles = buildStrokeGeometry(
            makeStyle({.points = {{0, 0}, {9, 0}}, .trail = TrailStyle::dottedCircle, .height = 1, .head = false}),
            scale);
        ASSERT_EQ(circles.triangles.size(), 32u + 1u);
        EXPECT_NEAR(circles.triangles[0][0].x, 3, 1e-5f);
        EXPECT_NEAR(circles.triangles[16][0].x, 6, 1e-5f);
        EXPECT_NEAR(maximum(circles.triangles, 0, 16).y, 1, 1e-5f);
        EXPECT_EQ(circles.parameters[16][0], 2.0f / 4);
    }

    // A visible head with an inset pulls the end back along the last segment.
    StyleSetup inset{.points = {{0, 0}, {10, 0}}, .height = 1};
    StrokeStyle style = makeStyle(inset);
    ArrowheadParams head = style.arrowhead();
    head.inset = 2;
    style.setArrowhead(head);
    const StrokeGeometry pulled = buildStrokeGeometry(style, 1);
    EXPECT_NEAR(pulled.endPoint.x, 8, 1e-5f);
    EXPECT_NEAR(pulled.endPoint.y, 0, 1e-5f);
    EXPECT_NEAR(maximum(pulled.triangles, 0, pulled.triangles.size() - 1).x, 8, 1e-5f);
}

TEST(StrokeGeometryHeads, ArrowAndBarSizesFillAndBorder) {
    // Width 1, head width 0.5: H = 4.5, base half-width 3.375, tip 4.5 beyond the end.
    const StrokeGeometry arrow = buildStrokeGeometry(makeStyle({.points = {{0, 0}, {10, 0}}, .height = 1}), 1);
    const StrokeTriangle& tip = arrow.triangles.back();
    EXPECT_EQ(tip[0], (Vec2f{10, -3.375f}));
    EXPECT_EQ(tip[1], (Vec2f{10, 3.375f}));
    EXPECT_NEAR(tip[2].x, 14.5f, 1e-5f);
    EXPECT_NEAR(tip[2].y, 0, 1e-5f);
    const float f = 10 / (10 + 4.5f);
    EXPECT_FLOAT_EQ(arrow.parameters.back()[0], f);
    EXPECT_EQ(arrow.parameters.back()[2], 1);

    // Border pass E = 1.2: band radius +20 %, head +10 %, its base 0.18 further back.
    const StrokeGeometry border = buildStrokeGeometry(makeStyle({.points = {{0, 0}, {10, 0}}, .height = 1}), 1.2f);
    EXPECT_NEAR(maximum(border.triangles, 0, 12).y, 1.2f, 1e-5f);
    const StrokeTriangle& borderTip = border.triangles.back();
    EXPECT_NEAR(borderTip[0].x, 10 - 0.18f, 1e-5f);
    EXPECT_NEAR(borderTip[1].y, 0.75f * 4.95f, 1e-5f);
    EXPECT_NEAR(borderTip[2].x, 10 - 0.18f + 4.95f, 1e-4f);
    EXPECT_FLOAT_EQ(border.parameters.back()[0], 10 / (10 + 4.95f));

    // The bar: 1.5 H across and 0.375 H thick in front of the end.
    const StrokeGeometry bar = buildStrokeGeometry(
        makeStyle({.points = {{0, 0}, {10, 0}}, .height = 1, .headType = ArrowheadType::tHead}), 1);
    ASSERT_GE(bar.triangles.size(), 2u);
    const std::size_t first = bar.triangles.size() - 2;
    EXPECT_NEAR(minimum(bar.triangles, first, 2).x, 10, 1e-5f);
    EXPECT_NEAR(maximum(bar.triangles, first, 2).x, 10 + 0.375f * 4.5f, 1e-5f);
    EXPECT_NEAR(maximum(bar.triangles, first, 2).y, 0.75f * 4.5f, 1e-5f);
    EXPECT_EQ(bar.parameters[first], (StrokeTriangleParameters{f, 1, f}));
}

TEST(StrokeGeometryCurved, DashesAndGapsSwapWhenTheOffsetMovesBySpacing) {
    // Along a straight curved line (two points: degree 1) the dashes lie on the x axis.
    const auto dashStarts = [](float offset) {
        const StrokeGeometry geometry = buildStrokeGeometry(makeStyle({.points = {{0, 0}, {40, 0}},
                                                                       .trail = TrailStyle::dotted,
                                                                       .curved = true,
                                                                       .offset = offset,
                                                                       .head = false}),
                                                            1);
        std::vector<float> starts;
        for (std::size_t i = 0; i + 1 < geometry.triangles.size(); i += 2) starts.push_back(geometry.triangles[i][0].x);
        return starts;
    };
    const std::vector<float> even = dashStarts(0);
    const std::vector<float> odd = dashStarts(4.5f);
    ASSERT_GE(even.size(), 3u);
    ASSERT_GE(odd.size(), 3u);
    // 100 evaluations 0.4 apart: kept samples lie 4.8 apart (the first evaluation at or past 4.5).
    EXPECT_NEAR(even[0], 0, 1e-5f);
    EXPECT_NEAR(even[1] - even[0], 2 * 4.8f, 1e-3f) << "a dash and a gap of one spacing each";
    EXPECT_NEAR(odd[0], even[0] + 4.8f, 1e-3f) << "the gap became the dash";
    EXPECT_NEAR(odd[1], even[1] + 4.8f, 1e-3f);
}

TEST(StrokeGeometryCurved, EmptySmoothedPathDrawsNoHead) {
    // Points closer than 0.001 in total: no body, and no head at a made-up place either.
    const StrokeGeometry geometry = buildStrokeGeometry(
        makeStyle({.points = {{1, 1}, {1.0002f, 1}, {1.0004f, 1}}, .curved = true}), 1);
    EXPECT_TRUE(geometry.triangles.empty());
    EXPECT_TRUE(geometry.parameters.empty());
}

// Whether the parameter grows along the test path within one triangle: a vertex with a smaller
// parameter must not lie further along. The path runs anticlockwise along a circle of radius 20: a
// curved stroke's edges are radial there, so the arc length of the polar angle orders them. A
// straight stroke's pieces are offset along their segment's normal, so its vertices are projected
// onto the segment they belong to: the one nearest to the triangle (either one at a joint).
bool growsAlongPath(const StrokeTriangle& triangle, const StrokeTriangleParameters& parameters,
                    const std::vector<Vec2f>& path, bool curved) {
    const auto ordered = [&](const std::array<float, 3>& position) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (parameters[i] < parameters[j] && position[i] > position[j] + 1e-4f) return false;
        return true;
    };
    std::array<float, 3> position{};
    if (curved) {
        for (int v = 0; v < 3; ++v) position[v] = 20 * std::atan2(triangle[v].y, triangle[v].x);
        return ordered(position);
    }
    const Vec2f centre = (triangle[0] + triangle[1] + triangle[2]) / 3.0f;
    std::vector<float> distances;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const Vec2f a = path[k];
        const Vec2f d = path[k + 1] - a;
        const float t = std::clamp(((centre.x - a.x) * d.x + (centre.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f,
                                   1.0f);
        distances.push_back(vec::distance2(centre, a + t * d));
    }
    const float best = *std::min_element(distances.begin(), distances.end());
    for (std::size_t k = 0; k < distances.size(); ++k) {
        if (distances[k] > best + 0.5f) continue;
        const Vec2f d = vec::normalize2(path[k + 1] - path[k]);
        for (int v = 0; v < 3; ++v) position[v] = triangle[v].x * d.x + triangle[v].y * d.y;
        if (ordered(position)) return true;
    }
    return false;
}

TEST(StrokeGeometryParameter, GrowsAlongThePathForEveryStyleAndHead) {
    std::vector<Vec2f> arc;
    for (int i = 0; i <= 6; ++i) {
        const float angle = 0.1f + 0.2f * static_cast<float>(i);
        arc.push_back({20 * std::cos(angle), 20 * std::sin(angle)});
    }
    const TrailStyle trails[] = {TrailStyle::solid,    TrailStyle::dotted,         TrailStyle::dottedCircle,
                                 TrailStyle::twoTrack, TrailStyle::twoTrackDotted, TrailStyle::curly};
    for (const bool curved : {false, true})
        for (const TrailStyle trail : trails)
            for (const ArrowheadType headType : {ArrowheadType::arrow, ArrowheadType::tHead}) {
                const StrokeGeometry geometry = buildStrokeGeometry(
                    makeStyle({.points = arc, .trail = trail, .curved = curved, .width = 0.5f, .headType = headType}),
                    1);
                const std::string name = std::string(trailStyleName(trail)) + (curved ? " curved " : " straight ") +
                                         std::string(arrowheadTypeName(headType));
                ASSERT_GT(geometry.triangles.size(), 10u) << name;
                ASSERT_EQ(geometry.parameters.size(), geometry.triangles.size()) << name;
                for (std::size_t t = 0; t < geometry.triangles.size(); ++t) {
                    for (float p : geometry.parameters[t]) ASSERT_TRUE(p >= 0 && p <= 1) << name;
                    ASSERT_TRUE(growsAlongPath(geometry.triangles[t], geometry.parameters[t], arc, curved))
                        << name << " triangle " << t;
                }
                // The head runs from F at its base to 1 at its front.
                const StrokeTriangleParameters& last = geometry.parameters.back();
                EXPECT_EQ(*std::max_element(last.begin(), last.end()), 1) << name;
                EXPECT_LT(*std::min_element(last.begin(), last.end()), 1) << name;
                if (curved) {
                    // Along a curved stroke the parameter runs once from 0 to F in emission order.
                    float previous = 0;
                    const std::size_t body = geometry.triangles.size() - (headType == ArrowheadType::arrow ? 1 : 2);
                    for (std::size_t t = 0; t < body; ++t) {
                        const float low = *std::min_element(geometry.parameters[t].begin(),
                                                            geometry.parameters[t].end());
                        EXPECT_GE(low, previous - 1e-6f) << name << " triangle " << t;
                        previous = low;
                    }
                }
            }
}

TEST(StrokeGeometryBadInput, GivesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        StyleSetup setup;
        float scale;
    };
    const Case cases[] = {
        {"no points", {}, 1},
        {"one point", {.points = {{1, 1}}}, 1},
        {"NaN point", {.points = {{0, 0}, {nan, 0}, {3, 3}}}, 1},
        {"infinite point", {.points = {{0, 0}, {0, inf}}}, 1},
        {"zero width", {.points = {{0, 0}, {5, 0}}, .width = 0}, 1},
        {"negative width", {.points = {{0, 0}, {5, 0}}, .width = -2}, 1},
        {"NaN width", {.points = {{0, 0}, {5, 0}}, .width = nan}, 1},
        {"zero width curved", {.points = {{0, 0}, {5, 0}}, .curved = true, .width = 0}, 1},
        {"NaN point curved", {.points = {{0, 0}, {5, nan}, {9, 9}}, .curved = true}, 1},
        {"negative scale", {.points = {{0, 0}, {5, 0}}}, -1},
        {"NaN scale", {.points = {{0, 0}, {5, 0}}}, nan},
    };
    for (const Case& c : cases) {
        const StrokeGeometry geometry = buildStrokeGeometry(makeStyle(c.setup), c.scale);
        EXPECT_TRUE(geometry.triangles.empty()) << c.name;
        EXPECT_TRUE(geometry.parameters.empty()) << c.name;
    }
    // Huge coordinates stay bounded: at most 2000 / 3 + 4 samples per segment.
    const StrokeGeometry far = buildStrokeGeometry(makeStyle({.points = {{0, 0}, {1e30f, 0}}, .head = false}), 1);
    EXPECT_LE(far.triangles.size(), 32u + 2u * (2000 / 3 + 3) + 1u);
}

}  // namespace
