// The ring, splash and walls visuals without GL: their JSON forms, the ring's shape names and
// passes and its model placement, the splash's ripple counts and phases, the walls' segments,
// growing front and glow.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gui/animation/animation_context.h"
#include "util/json/object.h"
#include "util/json/parse_object.h"
#include "util/json/value.h"
#include "visual/camera_pose.h"
#include "visual/ring_renderer.h"
#include "visual/ring_settings.h"
#include "visual/splash_visual.h"
#include "visual/walls_visual.h"

namespace {

std::unique_ptr<ojson::Object> json(std::string_view text) {
    auto object = ojson::parseObject(text);
    EXPECT_TRUE(object) << text;
    return object;
}

class Ring : public ::testing::Test {
protected:
    gui::AnimationContext context;
    i32 offset = 0;
    visual::RingSettings settings{context, &offset};
};

TEST_F(Ring, TheDefaultsWriteTheirJson) {
    ojson::Object out;
    settings.toJson(out);
    EXPECT_EQ(out.getString("primary_color").payload(), "1 0.5 0");
    EXPECT_EQ(out.getString("secondary_color").payload(), "1 1 1");
    EXPECT_TRUE(out.getBoolean("primary_enabled").value());
    EXPECT_TRUE(out.getBoolean("secondary_enabled").value());
    EXPECT_TRUE(out.getBoolean("inner_glow").value());
    EXPECT_EQ(out.getString("shape").payload(), "circle");
    EXPECT_EQ(out.getObject("fill").getString("color").payload(), "1 1 0");
    EXPECT_EQ(out.getObject("Vcircle_diameter").write(), R"({"val":1.5})");

    // Read back into fresh settings: the same text.
    visual::RingSettings copy{context, &offset};
    copy.shape = visual::RingShape::cross;
    ASSERT_TRUE(copy.fromJson(out));
    ojson::Object again;
    copy.toJson(again);
    EXPECT_EQ(again.write(), out.write());
}

TEST_F(Ring, AMissingColourKeyChangesNothing) {
    auto in = json(R"({"primary_color": "0 0 1", "inner_glow": false, "Vcircle_diameter": {"val": 3}})");
    EXPECT_FALSE(settings.fromJson(*in));
    EXPECT_TRUE(settings.innerGlow.value);
    EXPECT_FLOAT_EQ(settings.circleDiameter.value(), 1.5f);
    EXPECT_EQ(settings.primaryColor.value, (Vec3f{1, 0.5f, 0}));
}

TEST_F(Ring, FillAndShapeKeys) {
    struct Case {
        const char* extra;
        bool fill;
        Vec3f color;
    };
    const Case cases[] = {
        {R"("fill": null)", false, {1, 1, 0}},
        {R"("fill": {})", true, {1, 1, 0}},
        {R"("fill_color": "0 0 1")", true, {0, 0, 1}},
        {R"("fill_color": "x")", true, {1, 1, 0}},
        {R"("fill_color": "0 0 1", "fill": null)", false, {0, 0, 1}},
        {R"("fill": {"color": "0 1 0"})", true, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        visual::RingSettings s{context, &offset};
        s.fill.set(!c.fill);
        auto in = json(std::string(R"({"primary_color": "1 0 0", "secondary_color": "0 0 0", )") + c.extra + "}");
        EXPECT_TRUE(s.fromJson(*in));
        EXPECT_EQ(s.fill.value, c.fill);
        EXPECT_EQ(s.fillColor.value, c.color);
    }

    auto small = json(R"({"primary_color": "1 0 0", "secondary_color": "0 0 0", "shape": "small_circle"})");
    ASSERT_TRUE(settings.fromJson(*small));
    EXPECT_EQ(settings.shape, visual::RingShape::smallCircle);
    EXPECT_TRUE(visual::ringInnerTexturePath(settings.shape).empty());
    EXPECT_TRUE(visual::ringDropdownLabelKey(settings.shape).empty());
    auto hexagon = json(R"({"primary_color": "1 0 0", "secondary_color": "0 0 0", "shape": "hexagon"})");
    ASSERT_TRUE(settings.fromJson(*hexagon));
    EXPECT_EQ(settings.shape, visual::RingShape::smallCircle);

    // The dropdown's selection: exact keys only, the change callback in every case.
    int changes = 0;
    Func<void()> changed = [&] { ++changes; };
    for (const char* key : {"Circle", "circle ", "triangle", "triangle"})
        visual::onRingShapeSelected(settings, changed, key);
    EXPECT_EQ(settings.shape, visual::RingShape::triangle);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(visual::ringShapeName(static_cast<visual::RingShape>(7)), "");
}

TEST_F(Ring, PassesFollowAppearanceAndHeight) {
    visual::RingRenderer ring = visual::RingRenderer::fromSettings(settings);
    auto passes = ring.modelPasses(1);
    EXPECT_FLOAT_EQ(passes[0].horizontalScale, 1.5f);
    EXPECT_FLOAT_EQ(passes[0].verticalScale, 0.12f);
    EXPECT_FLOAT_EQ(passes[1].horizontalScale, 1.2f);
    EXPECT_FLOAT_EQ(passes[1].verticalScale, 0.108f);
    EXPECT_EQ(passes[0].color, ring.secondaryColor);  // the outer ring in the secondary colour
    EXPECT_EQ(passes[1].color, ring.primaryColor);

    passes = ring.modelPasses(0);
    for (const auto& pass : passes) {
        EXPECT_EQ(pass.horizontalScale, 0.0f);
        EXPECT_EQ(pass.alpha, 0.0f);
    }
    EXPECT_FLOAT_EQ(ring.groundGlowSide(0), 20 * 1.5f);
    EXPECT_FLOAT_EQ(ring.groundGlowSide(1), 4 * 1.5f);

    ring.height = 0;
    passes = ring.modelPasses(1);
    EXPECT_FLOAT_EQ(passes[0].verticalScale, 0.01f);
    EXPECT_FLOAT_EQ(passes[1].verticalScale, 0.01f);
}

void expectMatrixNear(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
}

TEST(RingPlacement, SymbolsFaceTheCameraOthersKeepTheirAngle) {
    gui::AnimationContext context;
    CameraPose camera;
    camera.setPosition({3, 5, 4});
    const Vec3f position{3, 0, 4};  // the camera right above: atan2(0, 0) = 0

    Mat4 base = Mat4::identity();
    Mat4::translate(base, position);
    Mat4::scale(base, Vec3f{2, 0.5f, 2});

    visual::RingModelPlacement symbol{position, camera, 2, 0.5f, true, 1.2f, 1, nullptr};
    Mat4 facing = base;
    Mat4::rotateY(facing, -std::numbers::pi_v<float> / 2);
    expectMatrixNear(symbol.matrix(), facing);

    visual::RingModelPlacement still{position, camera, 2, 0.5f, false, 0, 1, nullptr};
    expectMatrixNear(still.matrix(), base);

    visual::RingModelPlacement turned{position, camera, 2, 0.5f, false, 0.5f, 2, nullptr};
    Mat4 byAngle = base;
    Mat4::rotateY(byAngle, 1.0f);
    expectMatrixNear(turned.matrix(), byAngle);

    // Seen from +x, a symbol turns by -pi/2 - atan2(0, -5) = -3pi/2 whatever its angle.
    camera.setPosition({8, 2, 4});
    Mat4 fromSide = base;
    Mat4::rotateY(fromSide, -std::numbers::pi_v<float> / 2 - std::atan2(0.0f, -5.0f));
    expectMatrixNear(symbol.matrix(), fromSide);
}

TEST(Splash, RippleCountsAndPhases) {
    struct Case {
        float frequency, duration;
        u32 count;
    };
    for (const Case c : {Case{2, 2, 4}, Case{2, 0.4f, 0}, Case{0, 1, 0}, Case{2000, 1, 1000}, Case{7, 1, 6}}) {
        SCOPED_TRACE(c.frequency);
        EXPECT_EQ(visual::splashRippleCount(c.frequency, c.duration), c.count);
    }
    // Four ripples start at progress 0, 0.225, 0.45 and 0.675 and live 1 / 3.25 of the range.
    EXPECT_FLOAT_EQ(visual::splashRipplePhase(0, 4, 0), 0);
    EXPECT_NEAR(visual::splashRipplePhase(1, 4, 0.225f), 0, 1e-6f);
    EXPECT_NEAR(visual::splashRipplePhase(3, 4, 0.675f + 1 / 3.25f), 1, 1e-5f);
    EXPECT_LT(visual::splashRipplePhase(1, 4, 0.2f), 0);
    EXPECT_FLOAT_EQ(visual::splashRipplePhase(0, 1, 0.4f), 0.4f);  // one ripple: its phase is the progress

    visual::SplashSettings settings;
    ojson::Object out;
    settings.toJson(out);
    EXPECT_EQ(out.write(), R"({"frequency":2,"ripple_color":"1 1 1","ripple_size":3})");
    auto in = json(R"({"frequency": 5, "ripple_color": "red"})");
    EXPECT_TRUE(settings.fromJson(*in));
    EXPECT_EQ(settings.frequency.value, 5.0f);
    EXPECT_EQ(settings.rippleColor.value, (Vec3f{1, 1, 1}));
    EXPECT_EQ(visual::SplashRenderer::fromSettings(settings, 1).rippleCount, 5u);
}

TEST(Walls, JsonReadsWholeOrNotAtAll) {
    visual::WallsSettings settings;
    ojson::Object out;
    settings.toJson(out);
    EXPECT_EQ(out.find("walls"), nullptr);
    EXPECT_FALSE(settings.fromJson(out));
    EXPECT_FALSE(settings.enabled.value);

    struct Case {
        const char* walls;
        bool result;
        bool enabled;
        float height;
        Vec3f color;
        float opacity;
        visual::WallStyle style;
    };
    const Case cases[] = {
        {R"({"height": 2, "color": "1 0 0"})", true, true, 2, {1, 0, 0}, 0.3f, visual::WallStyle::fire},
        {R"({"height": 2, "color": "red", "opacity": 0.5})",
         false,
         false,
         1.5f,
         {1, 1, 1},
         0.3f,
         visual::WallStyle::fire},
        {R"({"color": "1 0 0"})", false, false, 1.5f, {1, 1, 1}, 0.3f, visual::WallStyle::fire},
        {R"({"height": 1, "color": "0 1 0", "style": "hexagons", "opacity": 0.7})",
         true,
         true,
         1,
         {0, 1, 0},
         0.7f,
         visual::WallStyle::fire},
        {R"({"height": 1, "color": "0 1 0", "style": "electric"})",
         true,
         true,
         1,
         {0, 1, 0},
         0.3f,
         visual::WallStyle::electric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walls);
        visual::WallsSettings s;
        int signals = 0;
        WatcherMaster watchers;
        s.enabled.changed.subscribe(watchers, [&](bool) { ++signals; });
        auto in = json(std::string(R"({"walls": )") + c.walls + "}");
        EXPECT_EQ(s.fromJson(*in), c.result);
        EXPECT_EQ(s.enabled.value, c.enabled);
        EXPECT_EQ(signals, c.enabled ? 1 : 0);
        EXPECT_EQ(s.height.value, c.height);
        EXPECT_EQ(s.color.value, c.color);
        EXPECT_FLOAT_EQ(s.opacity.value, c.opacity);
        EXPECT_EQ(s.style, c.style);
    }

    settings.enabled.set(true);
    settings.style = visual::WallStyle::checkerboard;
    settings.toJson(out);
    EXPECT_EQ(out.getObject("walls").write(), R"({"color":"1 1 1","height":1.5,"opacity":0.3,"style":"checkerboard"})");
}

TEST(Walls, SegmentsGrowAlongThePath) {
    const std::vector<Vec2f> three{{0, 0}, {4, 0}, {4, 2}};
    visual::WallsLayout layout = visual::wallsLayout(three, false, 0.5f);
    ASSERT_EQ(layout.segments.size(), 2u);
    EXPECT_FLOAT_EQ(layout.segments[0].t, 1.5f);
    EXPECT_FLOAT_EQ(layout.segments[1].t, 0.5f);
    ASSERT_TRUE(layout.front);
    EXPECT_EQ(*layout.front, (Vec2f{4, 1}));

    layout = visual::wallsLayout(three, false, 0);
    EXPECT_FALSE(layout.front);
    for (const auto& segment : layout.segments) EXPECT_LE(segment.t, 0);
    EXPECT_LE(visual::wallsGlowStrength(0), 0);
    EXPECT_FLOAT_EQ(visual::wallsGlowStrength(0.5f), 1.0f);
    EXPECT_LE(visual::wallsGlowStrength(5.0f / 6.0f), 1e-6f);

    EXPECT_EQ(visual::wallsLayout(three, true, 1).segments.size(), 3u);
    const std::vector<Vec2f> one{{1, 1}};
    layout = visual::wallsLayout(one, false, 1);
    ASSERT_EQ(layout.segments.size(), 1u);
    EXPECT_EQ(layout.segments[0].length, 0);
    EXPECT_TRUE(visual::wallsLayout({}, false, 1).segments.empty());

    // The quad stands up from a to b, from the ground to the height.
    const visual::WallSegment segment{{1, 2}, {4, 6}, 1, 5};
    const Mat4 m = visual::wallSegmentMatrix(segment, {10, 20}, 2);
    const auto at = [&](float x, float z) {
        const Vec4f p = Mat4::transform(m, {x, 0, z, 1});
        return Vec3f{p.x, p.y, p.z};
    };
    const Vec3f start = at(0, 1), end = at(1, 1), top = at(0, 0);
    EXPECT_NEAR(start.x, 11, 1e-4f);
    EXPECT_NEAR(start.z, 22, 1e-4f);
    EXPECT_NEAR(start.y, 0, 1e-4f);
    EXPECT_NEAR(end.x, 14, 1e-4f);
    EXPECT_NEAR(end.z, 26, 1e-4f);
    EXPECT_NEAR(top.y, 2, 1e-4f);
}

}  // namespace
