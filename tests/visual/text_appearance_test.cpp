// The overlay text's record: its JSON keys and their defaults, the reader's failures and limits,
// the partial copy, the point size cap and which boxes are drawn.

#include <gtest/gtest.h>

#include <string>

#include "util/base64.h"
#include "util/json/json.h"
#include "visual/rounded_rect_geometry.h"
#include "visual/text_appearance.h"

namespace {

using visual::TextAppearance;

ojson::ValuePtr parse(const std::string& text) {
    ojson::ValuePtr value = ojson::parse(text);
    if (!value || !value->asObject()) throw std::runtime_error("not a JSON object: " + text);
    return value;
}

std::string written(const TextAppearance& appearance) {
    ojson::Object out;
    appearance.toJson(out);
    return out.write();
}

TEST(TextAppearanceJson, TheDefaultRecordWritesExactlyFourKeys) {
    TextAppearance appearance;
    ojson::Object out;
    appearance.toJson(out);
    std::vector<std::string> keys;
    out.forEach([&](std::string_view key, ojson::Value&) { keys.emplace_back(key); });
    EXPECT_EQ(keys.size(), 4u) << out.write();
    EXPECT_EQ(out.getString("color").payload(), "1 1 1");
    EXPECT_EQ(out.getString("text").payload(), base64::encodeView("Text"));
    EXPECT_EQ(out.getString("background_color").payload(), "0 0 0 0");
    EXPECT_EQ(out.getString("align").payload(), "left");
}

TEST(TextAppearanceJson, OptionalKeysRoundTripAndAnInvisibleBorderIsNotWritten) {
    TextAppearance source;
    source.color = {0.2f, 0.5f, 1.0f};
    source.text = "Goal!\nsecond line";
    source.background_color = {0.1f, 0.2f, 0.3f, 0.8f};
    source.align = TextAlign::Right;
    source.ptsize_mult = 2.5f;
    source.text_shadow = false;
    source.font_name = "serif";
    source.border_width = 0.02f;
    source.border_color = {1.0f, 0.0f, 0.0f, 0.5f};
    source.border_radius = 0.3f;
    const std::string text = written(source);
    EXPECT_NE(text.find("\"0.2 0.5 1\""), std::string::npos) << text;

    TextAppearance read;
    const i32 before = read.revision;
    ASSERT_TRUE(read.fromJson(*parse(text)->asObject()));
    EXPECT_EQ(read.revision, before + 1);
    EXPECT_EQ(read.color, source.color);
    EXPECT_EQ(read.text, source.text);
    EXPECT_EQ(read.background_color, source.background_color);
    EXPECT_EQ(read.align, TextAlign::Right);
    EXPECT_FLOAT_EQ(read.ptsize_mult, 2.5f);
    EXPECT_FALSE(read.text_shadow);
    EXPECT_EQ(read.font_name, "serif");
    EXPECT_FLOAT_EQ(read.border_width, 0.02f);
    EXPECT_EQ(read.border_color, source.border_color);
    EXPECT_FLOAT_EQ(read.border_radius, 0.3f);

    // A visible outline colour without a width is not stored: it comes back invisible.
    TextAppearance widthless;
    widthless.border_color = {1.0f, 1.0f, 1.0f, 1.0f};
    const std::string plain = written(widthless);
    for (const char* key : {"border_width", "border_color", "border_radius", "text_shadow", "ptsize_mult"}) {
        EXPECT_EQ(plain.find(key), std::string::npos) << key << " in " << plain;
    }
    TextAppearance back;
    ASSERT_TRUE(back.fromJson(*parse(plain)->asObject()));
    EXPECT_EQ(back.border_color, (Vec4f{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(back.text_shadow) << "an absent shadow key keeps the current value";
}

TEST(TextAppearanceJson, TheReaderClampsTheSizeAndStopsAtTheFirstMissingKey) {
    struct Case {
        const char* json;
        bool ok;
        Vec3f color;
        const char* text;
        float multiplier;
        TextAlign align;
    };
    const Case cases[] = {
        {R"({"color": "0.5 0.5 0.5", "text": "VGV4dA==", "ptsize_mult": 7})",
         true,
         {0.5f, 0.5f, 0.5f},
         "Text",
         5.0f,
         TextAlign::Center},
        {R"({"color": "1 1 1", "text": "VGV4dA==", "ptsize_mult": -1})",
         true,
         {1, 1, 1},
         "Text",
         0.0f,
         TextAlign::Center},
        // The colour is applied before the text is found missing.
        {R"({"color": "0 1 0"})", false, {0, 1, 0}, "old", 1.5f, TextAlign::Center},
        {R"({"text": "VGV4dA=="})", false, {0.1f, 0.1f, 0.1f}, "old", 1.5f, TextAlign::Center},
        // The leading components that parse are stored.
        {R"({"color": "0.3 x 0.9", "text": "VGV4dA=="})", true, {0.3f, 0.1f, 0.1f}, "Text", 1.5f, TextAlign::Center},
        {R"({"color": "1 1 1", "text": "***", "align": "justify"})", true, {1, 1, 1}, "", 1.5f, TextAlign::Center},
        {R"({"color": "1 1 1", "text": "", "align": "right"})", true, {1, 1, 1}, "", 1.5f, TextAlign::Right},
        // A key of another type counts as missing.
        {R"({"color": [1, 1, 1], "text": "VGV4dA=="})", false, {0.1f, 0.1f, 0.1f}, "old", 1.5f, TextAlign::Center},
    };
    for (const Case& c : cases) {
        TextAppearance appearance;
        appearance.color = {0.1f, 0.1f, 0.1f};
        appearance.text = "old";
        appearance.ptsize_mult = 1.5f;
        appearance.align = TextAlign::Center;
        EXPECT_EQ(appearance.fromJson(*parse(std::string(c.json))->asObject()), c.ok) << c.json;
        EXPECT_EQ(appearance.color, c.color) << c.json;
        EXPECT_EQ(appearance.text, c.text) << c.json;
        EXPECT_FLOAT_EQ(appearance.ptsize_mult, c.multiplier) << c.json;
        EXPECT_EQ(appearance.align, c.align) << c.json;
    }
}

TEST(TextAppearance, CopyCarriesTheTextAndLookButNotTheBorderAlignmentOrSize) {
    TextAppearance source;
    source.text = "Kick-off";
    source.color = {1.0f, 0.0f, 0.0f};
    source.font_name = "anton";
    source.background_color = {0.0f, 0.0f, 1.0f, 0.7f};
    source.text_shadow = false;
    source.border_width = 0.05f;
    source.border_color = {1, 1, 1, 1};
    source.border_radius = 0.4f;
    source.align = TextAlign::Right;
    source.ptsize_mult = 3.0f;
    source.base_size = 54;

    TextAppearance copy;
    copy.revision = 9;
    copy.copyFrom(source);
    EXPECT_EQ(copy.text, "Kick-off");
    EXPECT_EQ(copy.color, source.color);
    EXPECT_EQ(copy.font_name, "anton");
    EXPECT_EQ(copy.background_color, source.background_color);
    EXPECT_FALSE(copy.text_shadow);
    EXPECT_EQ(copy.border_width, 0.0f);
    EXPECT_EQ(copy.border_color, (Vec4f{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(copy.border_radius, 0.1f);
    EXPECT_EQ(copy.align, TextAlign::Left);
    EXPECT_EQ(copy.ptsize_mult, 1.0f);
    EXPECT_EQ(copy.base_size, 11);
    EXPECT_EQ(copy.revision, 9);
}

TEST(TextAppearance, PointSizeIsCappedAndBaseSizeChangesCountAsRevisions) {
    TextAppearance appearance;
    appearance.setBaseSize(300);
    appearance.ptsize_mult = 5.0f;
    EXPECT_EQ(appearance.pointSize(), 800u) << "not 1500";
    appearance.setBaseSize(54);
    appearance.ptsize_mult = 1.5f;
    EXPECT_EQ(appearance.pointSize(), 81u);
    appearance.ptsize_mult = 0.0f;
    EXPECT_EQ(appearance.pointSize(), 0u);

    const i32 before = appearance.revision;
    appearance.setBaseSize(54);
    EXPECT_EQ(appearance.revision, before) << "the same size is no change";
    appearance.setBaseSize(36);
    EXPECT_EQ(appearance.revision, before + 1);
}

TEST(TextAppearance, BoxesAreDrawnOnlyWhenVisible) {
    struct Case {
        float backgroundAlpha;
        float borderAlpha;
        float borderWidth;
        bool background;
        bool border;
    };
    for (const Case c : {Case{0.0f, 1.0f, 0.02f, false, true}, Case{0.0f, 0.0f, 0.02f, false, false},
                         Case{0.5f, 1.0f, 0.0f, true, false}, Case{0.5f, 1.0f, 0.01f, true, true}}) {
        TextAppearance appearance;
        appearance.background_color.w = c.backgroundAlpha;
        appearance.border_color.w = c.borderAlpha;
        appearance.border_width = c.borderWidth;
        EXPECT_EQ(appearance.drawsBackground(), c.background) << c.backgroundAlpha;
        EXPECT_EQ(appearance.drawsBorder(), c.border) << c.borderAlpha << " " << c.borderWidth;
    }
}

TEST(RoundedRectGeometry, TheBoxStaysWithinItsSizeAndTheOutlineAroundItsEdge) {
    const Vec2f size{2.0f, 1.0f};
    // A radius beyond half the shorter side is limited to it.
    for (float radius : {0.0f, 0.2f, 3.0f}) {
        const std::vector<Vec2f> fill = visual::roundedRectFill(size, radius);
        ASSERT_EQ(fill.size() % 3, 0u);
        float maxX = 0, maxY = 0;
        for (Vec2f p : fill) {
            maxX = std::max(maxX, std::abs(p.x));
            maxY = std::max(maxY, std::abs(p.y));
        }
        EXPECT_NEAR(maxX, 1.0f, 1e-5f) << radius;
        EXPECT_NEAR(maxY, 0.5f, 1e-5f) << radius;
    }
    const std::vector<Vec2f> outline = visual::roundedRectOutline(size, 0.1f, 0.2f);
    float maxX = 0;
    for (Vec2f p : outline) maxX = std::max(maxX, std::abs(p.x));
    EXPECT_NEAR(maxX, 1.1f, 1e-5f) << "half the line width outside the edge";
    EXPECT_TRUE(visual::roundedRectOutline(size, 0.1f, 0.0f).empty());
}

}  // namespace
