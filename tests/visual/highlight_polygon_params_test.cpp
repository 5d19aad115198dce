// The highlight and polygon fill parameter blocks, headless: their JSON forms with the lenient
// readers (exact names only, unparsable texts and wrong kinds ignored field by field, signals only
// on change), the setters' limits and the highlight cone's vertices and segment flags.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/animation/animation_context.h"
#include "util/json/json.h"
#include "util/signal.h"
#include "visual/highlight.h"
#include "visual/polygon_fill.h"

namespace {

std::unique_ptr<ojson::Object> parse(std::string_view text) {
    auto object = std::make_unique<ojson::Object>();
    object->parse(text);
    return object;
}

class HighlightParamsTest : public ::testing::Test {
protected:
    gui::AnimationContext context;
    i32 offset = 0;
    visual::HighlightParams params{context, &offset};
};

TEST_F(HighlightParamsTest, ANewBlockWritesItsDefaults) {
    ojson::Object object;
    params.toJson(object);
    EXPECT_EQ(object.write(),
              R"({"Vcircle_diameter":{"val":2},"Vcone_height":{"val":40},"Vcutoff":{"val":1},"Vopacity":{"val":0.5},)"
              R"("blending_mode":"addition","bottom_type":"standard","color":"1 1 1"})");
}

TEST_F(HighlightParamsTest, ReadingIsLenientAndCaseSensitive) {
    struct Case {
        const char* json;
        visual::HighlightBottomType bottom;
        visual::BlendingMode blending;
        float diameter;
    };
    using B = visual::HighlightBottomType;
    using M = visual::BlendingMode;
    for (const Case& c : {
             Case{R"({"bottom_type": "Sharp"})", B::standard, M::Addition, 2},
             Case{R"({"bottom_type": "sharp"})", B::sharp, M::Addition, 2},
             Case{R"({"bottom_type": 1, "blending_mode": "Normal"})", B::standard, M::Addition, 2},
             Case{R"({"blending_mode": "normal", "bottom_type": "outline_sharp"})", B::outlineSharp, M::Normal, 2},
             Case{R"({"Vcircle_diameter": 3})", B::standard, M::Addition, 2},
             Case{R"({"Vcircle_diameter": {"val": 2.5}})", B::standard, M::Addition, 2.5f},
         }) {
        gui::AnimationContext fresh;
        visual::HighlightParams block(fresh, &offset);
        block.fromJson(*parse(c.json));
        EXPECT_EQ(block.bottomType, c.bottom) << c.json;
        EXPECT_EQ(block.blendingMode, c.blending) << c.json;
        EXPECT_FLOAT_EQ(block.circleDiameter.value(), c.diameter) << c.json;
    }
}

TEST_F(HighlightParamsTest, TheColourSignalFiresOnlyOnARealChange) {
    WatcherMaster scope;
    std::vector<Vec3f> seen;
    params.color.changed.subscribe(scope, [&](const Vec3f& c) { seen.push_back(c); });
    params.fromJson(*parse(R"({"color": "1 1 1"})"));
    EXPECT_TRUE(seen.empty());
    params.fromJson(*parse(R"({"color": "1 0.5"})"));  // two floats do not parse as a colour
    params.fromJson(*parse(R"({"color": "one two three"})"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(params.color.value, (Vec3f{1, 1, 1}));
    params.fromJson(*parse(R"({"color": "1 0.5 0"})"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Vec3f{1, 0.5f, 0}));
}

TEST_F(HighlightParamsTest, SettersClampToTheHardLimits) {
    params.coneHeight.setValue(200);
    params.circleDiameter.setValue(-1);
    params.cutoff.setValue(1.5f);
    const visual::HighlightState state = params.evaluate();
    EXPECT_FLOAT_EQ(state.coneHeight, 150);
    EXPECT_FLOAT_EQ(state.circleDiameter, 0);
    EXPECT_FLOAT_EQ(state.cutoff, 1);

    std::vector<visual::AnimatedValueEntry> entries;
    params.animatedValues(entries);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "circle_diameter");
    EXPECT_EQ(entries[1].value, &params.coneHeight);
    EXPECT_EQ(entries[3].name, "opacity");
}

TEST(HighlightConeTest, SegmentFlagsMarkTheNearHalfOfLowConesOnly) {
    struct Case {
        float height;
        float cutoff;
        int flaggedSegments;
    };
    for (const Case& c : {Case{4, 0.5f, 15}, Case{5, 0.5f, 0}, Case{40, 0.0f, 15}}) {
        const visual::HighlightConeVertices cone = visual::highlightConeVertices(c.height, c.cutoff, 2);
        ASSERT_EQ(cone.positions.size(), 192u);
        int flagged = 0;
        for (int segment = 0; segment < 32; ++segment) {
            const i32 flag = cone.segments[segment * 6];
            for (int k = 1; k < 6; ++k) EXPECT_EQ(cone.segments[segment * 6 + k], flag);
            if (flag) {
                EXPECT_LT(segment, 15) << "segments 1 to 15 carry the flag";
                ++flagged;
            }
        }
        EXPECT_EQ(flagged, c.flaggedSegments) << c.height << " × " << c.cutoff;
    }
}

TEST(HighlightConeTest, CutoffZeroIsAFlatRingAndOneAFullCone) {
    const visual::HighlightConeVertices flat = visual::highlightConeVertices(40, 0, 2);
    for (std::size_t i = 0; i < flat.positions.size(); ++i) {
        EXPECT_EQ(flat.positions[i].y, 0);
        EXPECT_EQ(flat.heights[i], 0);
    }
    const visual::HighlightConeVertices full = visual::highlightConeVertices(40, 1, 2);
    int apexes = 0;
    for (std::size_t i = 0; i < full.positions.size(); ++i) {
        const Vec3f p = full.positions[i];
        EXPECT_EQ(full.heights[i], p.y);
        if (p.y > 0) {
            EXPECT_EQ(p.y, 40);
            EXPECT_NEAR(p.x, 0, 1e-6f);
            EXPECT_NEAR(p.z, 0, 1e-6f);
            ++apexes;
        } else {
            EXPECT_NEAR(std::hypot(p.x, p.z), 2, 1e-5f) << "the diameter is the base's radius";
        }
    }
    EXPECT_EQ(apexes, 32 * 3);
}

// ---- polygon fill ----

TEST(PolygonFillParamsTest, TheInitialBlockWritesItsDefaults) {
    visual::PolygonFillParams params;
    ojson::Object object;
    params.toJson(object);
    std::string text;
    float number = 0;
    const auto stringOf = [&](const char* key) { return object.readString(key, text) ? text : std::string("?"); };
    EXPECT_EQ(stringOf("fill_type"), "striped");
    EXPECT_EQ(stringOf("borders_type"), "solid");
    EXPECT_EQ(stringOf("blending_mode"), "normal");
    EXPECT_EQ(stringOf("color_fill"), "1 1 1 0.55");
    EXPECT_EQ(stringOf("color_borders"), "1 1 1");
    EXPECT_EQ(stringOf("color_borders_border"), "0 0 0");
    ASSERT_TRUE(object.readNumber("fill_frequency", number));
    EXPECT_EQ(number, 0.25f);
    ASSERT_TRUE(object.readNumber("borders_width", number));
    EXPECT_EQ(number, 0.15f);
    ASSERT_TRUE(object.readNumber("borders_border_width", number));
    EXPECT_EQ(number, 0.4f);
}

TEST(PolygonFillParamsTest, AFillColourTextChangesOnlyWhatDiffersAndSignalsOnlyThat) {
    visual::PolygonFillParams params;
    WatcherMaster scope;
    int colorSignals = 0;
    std::vector<float> opacities;
    params.fillColor.changed.subscribe(scope, [&](const Vec3f&) { ++colorSignals; });
    params.fillOpacity.changed.subscribe(scope, [&](const float& v) { opacities.push_back(v); });
    params.fromJson(*parse(R"({"color_fill": "1 1 1 0.3"})"));
    EXPECT_EQ(colorSignals, 0);
    EXPECT_EQ(opacities, std::vector<float>{0.3f});
    EXPECT_EQ(params.fillColor.value, (Vec3f{1, 1, 1}));

    params.fromJson(*parse(R"({"color_fill": "0 0 0"})"));  // three floats are not a fill colour
    EXPECT_EQ(colorSignals, 0);
    EXPECT_EQ(params.fillColor.value, (Vec3f{1, 1, 1}));
}

TEST(PolygonFillParamsTest, NamesAreExactAndWrongKindsAreSkipped) {
    struct Case {
        const char* json;
        visual::PolygonFillType fill;
        visual::TrailStyle borders;
        float width;
    };
    using F = visual::PolygonFillType;
    using T = visual::TrailStyle;
    for (const Case& c : {
             Case{R"({"fill_type": "Dotted"})", F::striped, T::solid, 0.15f},
             Case{R"({"fill_type": "dotted"})", F::dotted, T::solid, 0.15f},
             Case{R"({"fill_type": 6, "borders_type": "Curly", "borders_width": "0.5"})", F::striped, T::solid, 0.15f},
             Case{R"({"borders_type": "curly", "borders_width": 0.5})", F::striped, T::curly, 0.5f},
         }) {
        visual::PolygonFillParams params;
        params.fromJson(*parse(c.json));
        EXPECT_EQ(params.fillType, c.fill) << c.json;
        EXPECT_EQ(params.bordersType.value, c.borders) << c.json;
        EXPECT_FLOAT_EQ(params.bordersWidth.value, c.width) << c.json;
    }
}

TEST(PolygonFillParamsTest, TheBorderStyleIsAStraightHeadlessBandScaledBySize) {
    visual::PolygonFillParams params;
    visual::PolygonFillMesh mesh;
    params.bordersType.set(visual::TrailStyle::dotted);
    params.applyBorderStyle(mesh, {2.0f, false});
    const u64 count = mesh.border.changeCount();
    EXPECT_FALSE(mesh.border.arrowhead().visible);
    EXPECT_FALSE(mesh.border.stroke().curved);
    EXPECT_EQ(mesh.border.stroke().style, visual::TrailStyle::dotted);
    EXPECT_FLOAT_EQ(mesh.border.stroke().width, 0.3f);
    params.applyBorderStyle(mesh, {2.0f, false});
    EXPECT_EQ(mesh.border.changeCount(), count) << "applying it every frame changes nothing";
}

TEST(PolygonFillParamsTest, TriangulationOfASquare) {
    const Vec2f square[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_EQ(visual::triangulatePolygon(square, 4).size(), 2u);
    const Vec2f broken[] = {{0, 0}, {2, 0}, {NAN, 2}};
    EXPECT_TRUE(visual::triangulatePolygon(broken, 3).empty());
}

}  // namespace
