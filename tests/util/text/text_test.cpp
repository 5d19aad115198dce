// Text objects: the dirty model of the setters, binding and moving, caret positions, and the
// per-frame text cache.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_fonts.h"
#include "util/text/glyph_atlas.h"
#include "util/text/text.h"
#include "util/text/text_cache.h"

namespace {

using TextObject = TextFonts;

bool isDirty(const Text& text) {
    return text.impl()->dirty;
}

}  // namespace

TEST_F(TextObject, SettersMarkTheLayoutDirtyOnlyWhenTheyChangeIt) {
    Text text(regular);
    EXPECT_TRUE(isDirty(text)) << "a new text has no layout yet";
    EXPECT_TRUE(text.setText("Label"));
    const u32 width = text.width();
    EXPECT_FALSE(isDirty(text));

    EXPECT_FALSE(text.setText("Label"));
    text.setPtSize(12);
    text.setAlign(TextAlign::Left);
    text.setBreakWidth(0xFFFFFFFF);
    text.setLineSpacing(1.0f);
    text.setEllipsis(false);
    text.setSmooth(false);
    EXPECT_FALSE(isDirty(text)) << "unchanged values";

    // Colour and upper-casing wait for the next layout; they cause none.
    text.setColor({1, 0, 0, 0.5f});
    text.setColorRgb({0, 1, 0});
    EXPECT_EQ(text.color(), (Vec4f{0, 1, 0, 1}));
    text.setUppercase(true);
    EXPECT_FALSE(isDirty(text));
    EXPECT_EQ(text.width(), width);
    text.setText("label");
    Text capitals(regular);
    capitals.setText("LABEL");
    EXPECT_EQ(text.width(), capitals.width()) << "shown upper-cased";

    text.setLineSpacing(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(isDirty(text));
    text.layout();
    text.setLineSpacing(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(isDirty(text)) << "NaN never equals";

    for (auto change : std::vector<void (*)(Text&)>{
             [](Text& t) { t.setPtSize(13); }, [](Text& t) { t.setAlign(TextAlign::Right); },
             [](Text& t) { t.setBreakWidth(40); }, [](Text& t) { t.setEllipsis(true); },
             [](Text& t) { t.setSmooth(true); }, [](Text& t) { t.setLineSpacing(2.0f); }}) {
        text.layout();
        change(text);
        EXPECT_TRUE(isDirty(text));
    }
}

TEST_F(TextObject, MeasuresInLayoutPixelsAndScales) {
    Text text(regular);
    text.setText("Scale");
    const u32 width = text.width();
    const i32 height = text.height();
    EXPECT_GT(width, 20u);
    EXPECT_GE(height, 15);
    EXPECT_EQ(text.scaledSize(2), (Vec2f{width / 2.0f, height / 2.0f}));
    EXPECT_FALSE(text.isRtl());

    Text empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.width(), 0u);
    EXPECT_EQ(empty.height(), 0);
    EXPECT_FALSE(empty.setText("x"));
    EXPECT_FALSE(empty.prepareDraw());
}

TEST_F(TextObject, BindingMovingAndReleasingKeepTheFontsSetExact) {
    Text a(regular);
    a.setText("abc");
    a.layout();
    EXPECT_EQ(regular.texts().count(&a), 1u);

    Text b(std::move(a));
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(a.font(), nullptr);
    EXPECT_EQ(regular.texts().count(&a), 0u);
    EXPECT_EQ(regular.texts().count(&b), 1u);
    EXPECT_EQ(b.text(), "abc");
    EXPECT_EQ(b.impl()->slots.size(), 3u);

    // A new font: the old font forgets the text and its atlas slots are let go.
    AtlasSlot* slot = b.impl()->slots.front();
    b.setFont(&monospace);
    EXPECT_EQ(regular.texts().count(&b), 0u);
    EXPECT_EQ(monospace.texts().count(&b), 1u);
    EXPECT_EQ(slot->refs, 0);
    EXPECT_TRUE(isDirty(b));

    // Rebinding to the same font starts over with clean defaults.
    b.rebind(&monospace);
    EXPECT_EQ(b.text(), "");
    EXPECT_FALSE(isDirty(b));
    EXPECT_EQ(monospace.texts().count(&b), 1u);

    b.release();
    EXPECT_TRUE(monospace.texts().empty());
    EXPECT_FALSE(b.isValid());
}

TEST_F(TextObject, PositionsAreHandedOverOnlyForANewString) {
    Text text(regular);
    std::vector<CharPosition> positions;
    text.setTextWithPositions("ab", positions);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0].x, 0u);
    EXPECT_EQ(text.impl()->positions.size(), 0u) << "the text keeps no copy";

    positions.push_back({99, 9});
    text.setTextWithPositions("ab", positions);
    EXPECT_EQ(positions.size(), 3u) << "the caller's array is untouched";

    // Later layouts keep building positions.
    text.setText("abc");
    text.layout();
    EXPECT_EQ(text.impl()->positions.size(), 3u);

    Text unbound;
    std::vector<CharPosition> untouched{{1, 1}};
    unbound.setTextWithPositions("x", untouched);
    EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(TextObject, CachedTextsExpireAfterFiftyIdleSweeps) {
    TextCache cache(regular, {1, 1, 0, 1});
    Text& frequent = cache.get("every frame");
    Text& rare = cache.get("once");
    EXPECT_EQ(rare.color(), (Vec4f{1, 1, 0, 1}));
    EXPECT_EQ(rare.text(), "once");
    EXPECT_GT(rare.width(), 0u);
    for (int frame = 1; frame <= 50; ++frame) {
        EXPECT_EQ(&cache.get("every frame"), &frequent);
        cache.sweep();
    }
    EXPECT_EQ(cache.size(), 2u) << "50 idle sweeps are survived";
    EXPECT_EQ(cache.get("every frame").text(), "every frame");
    cache.sweep();
    EXPECT_EQ(cache.size(), 1u) << "the 51st removes it";
    for (int frame = 0; frame < 200; ++frame) {
        cache.get("every frame");
        cache.sweep();
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(&cache.get("every frame"), &frequent);
    EXPECT_EQ(regular.texts().size(), 1u);
}

TEST(TextAlignNames, OnlyTheThreeExactNames) {
    EXPECT_EQ(textAlignToName(TextAlign::Left), "left");
    EXPECT_EQ(textAlignToName(TextAlign::Center), "center");
    EXPECT_EQ(textAlignToName(TextAlign::Right), "right");
    EXPECT_EQ(textAlignToName(static_cast<TextAlign>(3)), "");
    EXPECT_EQ(textAlignParse("right"), TextAlign::Right);
    EXPECT_EQ(textAlignParse("center"), TextAlign::Center);
    EXPECT_FALSE(textAlignParse("Center"));
    EXPECT_FALSE(textAlignParse(""));
    EXPECT_FALSE(textAlignParse("left "));
}
