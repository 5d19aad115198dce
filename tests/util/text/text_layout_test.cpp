// The layout pass with a real font: pen advance, colour marks, line breaking, ellipsis,
// alignment, right-to-left order, decoding and measuring.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_fonts.h"
#include "util/text/glyph.h"
#include "util/text/text.h"
#include "util/text/text_impl.h"

namespace {

struct Rgb {
    u8 r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Settings {
    u32 breakWidth = 0xFFFFFFFF;
    bool ellipsis = false;
    TextAlign align = TextAlign::Left;
    bool uppercase = false;
    u32 ptSize = 12;
};

ArrangedText arrange(Font& font, std::string_view text, Settings settings = {}) {
    TextImpl impl;
    impl.text = std::string(text);
    impl.breakWidth = settings.breakWidth;
    impl.ellipsis = settings.ellipsis;
    impl.align = settings.align;
    impl.uppercase = settings.uppercase;
    impl.ptSize = settings.ptSize;
    return impl.arrange(font);
}

// The pen position before a record: a glyph's x is its bitmap's left edge.
i32 penX(const GlyphRecord& record) {
    return record.glyph ? record.x - record.glyph->left : record.x;
}

i32 rightEdge(const GlyphRecord& record) {
    return record.x + (record.glyph ? record.glyph->width : 0);
}

std::u32string codePoints(const std::vector<GlyphRecord>& records) {
    std::u32string out;
    for (const GlyphRecord& record : records) out.push_back(static_cast<char32_t>(record.codePoint));
    return out;
}

// The pen advance of a glyph in a proportional font: its bitmap's right edge.
i32 advanceOf(Font& font, u32 codePoint, u16 size = 12) {
    const Glyph& glyph = font.glyph(size, codePoint);
    return glyph.left + glyph.width;
}

i32 widthOf(Font& font, std::string_view word, u16 size = 12) {
    i32 x = 0;
    for (char c : word) x += advanceOf(font, static_cast<u8>(c), size);
    return x;
}

using TextLayoutTest = TextFonts;

}  // namespace

TEST_F(TextLayoutTest, EmptyTextIsOneLineTall) {
    Text text(regular);
    EXPECT_EQ(text.width(), 0u);
    EXPECT_EQ(text.height(), 15) << "12 + trunc(12 x 0.3)";
    text.setPtSize(20);
    EXPECT_EQ(text.height(), 26);

    // Lines without a single glyph: each line's height, not the unset bounds.
    text.setPtSize(12);
    text.setText("\n\n");
    EXPECT_EQ(text.height(), 12 + 12 + 12 + 3);
    EXPECT_EQ(text.width(), 0u);
}

TEST_F(TextLayoutTest, PenAdvancesByGlyphEdgesAndWhiteSpace) {
    struct Case {
        Font* font;
        const char* text;
        i32 secondGlyphPen;
    } cases[] = {
        {&regular, "ab", advanceOf(regular, 'a')},
        {&regular, "a\tb", advanceOf(regular, 'a') + 12},
        {&regular, "a b", advanceOf(regular, 'a') + 4},
        {&monospace, "ab", 6},
        {&monospace, "a b", 12},
        {&monospace, "a\tb", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ArrangedText arranged = arrange(*c.font, c.text);
        ASSERT_GE(arranged.records.size(), 2u);
        EXPECT_EQ(penX(arranged.records.front()), 0);
        EXPECT_EQ(penX(arranged.records.back()), c.secondGlyphPen);
        EXPECT_EQ(arranged.records.back().y, -arranged.records.back().glyph->top) << "on the first baseline";
    }
}

TEST_F(TextLayoutTest, ColourMarksColourWhatFollowsAndShowNothing) {
    auto colours = [](const ArrangedText& arranged) {
        std::vector<Rgb> out;
        for (const GlyphRecord& record : arranged.records) out.push_back({record.r, record.g, record.b});
        return out;
    };
    const Rgb red{255, 0, 0}, green{0, 255, 0};

    ArrangedText two = arrange(regular, "§#ff0000;red§#00ff00;green");
    EXPECT_EQ(codePoints(two.records), U"redgreen");
    EXPECT_EQ(colours(two), (std::vector<Rgb>{red, red, red, green, green, green, green, green}));

    ArrangedText shortForm = arrange(regular, "§#f00;x");
    EXPECT_EQ(codePoints(shortForm.records), U"x");
    EXPECT_EQ(colours(shortForm), std::vector<Rgb>{red});

    ArrangedText withAlpha = arrange(regular, "§#00ff0080;x");
    EXPECT_EQ(colours(withAlpha), std::vector<Rgb>{green});

    // Anything that is not a complete mark is the user's text and is shown as it is.
    for (const char32_t* literal : {U"§#ff0000", U"§ 5 and § 6", U"§abc;x", U"§#ff00;x", U"§#gg0000;x", U"§"}) {
        std::string utf8;
        for (const char32_t* c = literal; *c; ++c) {
            if (*c < 0x80) utf8.push_back(static_cast<char>(*c));
            else utf8 += "\xC2\xA7";
        }
        SCOPED_TRACE(utf8);
        ArrangedText shown = arrange(regular, utf8);
        EXPECT_EQ(codePoints(shown.records), std::u32string(literal));
        EXPECT_TRUE(std::all_of(shown.records.begin(), shown.records.end(),
                                [](const GlyphRecord& r) { return r.r == 255 && r.g == 255 && r.b == 255; }));
    }
}

TEST_F(TextLayoutTest, BreaksAtTheLastSpaceThatFits) {
    const i32 hello = widthOf(regular, "Hello");
    const i32 helloWor = widthOf(regular, "Hello") + 4 + widthOf(regular, "wor");
    ArrangedText arranged = arrange(regular, "Hello world", {.breakWidth = static_cast<u32>((hello + helloWor) / 2)});
    ASSERT_EQ(arranged.records.size(), 11u);
    EXPECT_TRUE(arranged.records[5].lineBreak) << "the space became the line break";
    EXPECT_FALSE(arranged.records[5].space);
    ASSERT_EQ(arranged.layout.lines.size(), 2u);
    EXPECT_EQ(arranged.layout.lines[0], (std::pair<u32, u32>{0, 4}));
    EXPECT_EQ(arranged.layout.lines[1], (std::pair<u32, u32>{6, 10}));
    EXPECT_EQ(penX(arranged.records[6]), 0);
    EXPECT_EQ(arranged.records[6].y + arranged.records[6].glyph->top, 12) << "second baseline";
    EXPECT_EQ(arranged.layout.width, static_cast<u32>(std::max(rightEdge(arranged.records[4]), rightEdge(arranged.records[10]))));
}

TEST_F(TextLayoutTest, WordWiderThanTheLineIsCutWhereItOverflows) {
    // A break width of 0: the first two records of the text and the first record after each
    // break always stay on their line, so the word is cut after "ab" and then after every letter.
    ArrangedText cutEverywhere = arrange(regular, "abcde", {.breakWidth = 0});
    EXPECT_EQ(codePoints(cutEverywhere.records), std::u32string(U"ab") + U'\0' + U"c" + U'\0' + U"d" + U'\0' + U"e");
    EXPECT_EQ(cutEverywhere.layout.lines.size(), 4u);
    EXPECT_TRUE(cutEverywhere.records[2].lineBreak);
    EXPECT_EQ(penX(cutEverywhere.records[3]), 0);
    EXPECT_EQ(cutEverywhere.records[5].y + cutEverywhere.records[5].glyph->top, 24);

    // A wider limit cuts where the pen passes it.
    const i32 limit = widthOf(regular, "mmmm") + 1;
    ArrangedText cut = arrange(regular, "mmmmmmmmmm", {.breakWidth = static_cast<u32>(limit)});
    ASSERT_GT(cut.layout.lines.size(), 1u);
    for (const auto& [first, last] : cut.layout.lines) {
        EXPECT_LE(rightEdge(cut.records[last]), limit);
    }
}

TEST_F(TextLayoutTest, EllipsisKeepsTheTextBeforeTheOverflowAndAddsThreeDots) {
    // Overflowing at the "w" (record 6).
    const i32 beforeW = widthOf(regular, "Hello") + 4;
    ArrangedText arranged =
        arrange(regular, "Hello world", {.breakWidth = static_cast<u32>(beforeW + 1), .ellipsis = true});
    EXPECT_EQ(codePoints(arranged.records), U"Hell...");
    ASSERT_EQ(arranged.layout.lines.size(), 1u);
    EXPECT_EQ(arranged.layout.lines[0], (std::pair<u32, u32>{0, 6}));
    EXPECT_EQ(penX(arranged.records[4]), widthOf(regular, "Hell"));
    EXPECT_EQ(penX(arranged.records[5]), widthOf(regular, "Hell."));
    // Cut texts stay at least one line tall.
    EXPECT_LE(arranged.layout.top, -12);
    EXPECT_GE(arranged.layout.height, 15);

    // A text that fits is left alone.
    EXPECT_EQ(codePoints(arrange(regular, "Hi", {.breakWidth = 200, .ellipsis = true}).records), U"Hi");
}

TEST_F(TextLayoutTest, AlignmentShiftsEachLineToTheTextWidth) {
    const std::string text = "Hello world\nab";
    ArrangedText left = arrange(regular, text);
    ArrangedText center = arrange(regular, text, {.align = TextAlign::Center});
    ArrangedText right = arrange(regular, text, {.align = TextAlign::Right});
    const u32 width = left.layout.width;
    ASSERT_EQ(center.layout.width, width);
    const i32 lastRight = rightEdge(left.records.back());
    EXPECT_EQ(rightEdge(right.records.back()), static_cast<i32>(width));
    EXPECT_EQ(center.records.back().x - left.records.back().x, static_cast<i32>(width / 2) - lastRight / 2);
    // The widest line does not move.
    EXPECT_EQ(right.records[0].x, left.records[0].x);

    // A line ending in white space keeps its place.
    ArrangedText trailing = arrange(regular, "ab \nHello world", {.align = TextAlign::Right});
    EXPECT_EQ(penX(trailing.records[0]), 0);
}

TEST_F(TextLayoutTest, RightToLeftTextIsReorderedAndAlignedRight) {
    // Reordering alone: Latin stays, Hebrew reads from the right, Latin runs keep their order.
    std::u32string latin = U"abc";
    reorderRtl(latin);
    EXPECT_EQ(latin, U"abc");
    std::u32string mixed = U"abc \u05D0\u05D1\u05D2\nx";
    reorderRtl(mixed);
    EXPECT_EQ(mixed, U"\u05D2\u05D1\u05D0abc \nx");
    std::u32string hebrewFirst = U"\u05D0\u05D1 12";
    reorderRtl(hebrewFirst);
    EXPECT_EQ(hebrewFirst, U"12 \u05D1\u05D0");

    // "שלום\nשלום עולם" (two lines) with left alignment comes out right-aligned.
    Text text(regular);
    std::vector<CharPosition> positions;
    text.setTextWithPositions("\u05E9\u05DC\u05D5\u05DD\n\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", positions);
    EXPECT_TRUE(text.isRtl());
    ArrangedText arranged = arrange(regular, text.text());
    EXPECT_TRUE(arranged.rtl);
    ASSERT_EQ(arranged.layout.lines.size(), 2u);
    for (const auto& [first, last] : arranged.layout.lines) {
        EXPECT_EQ(rightEdge(arranged.records[last]), static_cast<i32>(arranged.layout.width));
    }
    // Caret positions run in logical order: the first letter typed is the rightmost one.
    ASSERT_EQ(positions.size(), arranged.records.size());
    EXPECT_EQ(positions.front().x, static_cast<u32>(arranged.records.back().x));
    EXPECT_FALSE(arrange(regular, "abc").rtl);
}

TEST_F(TextLayoutTest, DecodingUpperCasesAndReplacesInvalidText) {
    TextImpl impl;
    impl.uppercase = true;
    struct Case {
        const char* text;
        std::u32string decoded;
    } cases[] = {
        {"straße", U"STRAßE"},
        {"\u01C6", U"\u01C4"},
        {"\u0561\u0562", U"\u0561\u0562"},  // Armenian stays
        {"été", U"ÉTÉ"},
    };
    for (const Case& c : cases) {
        impl.text = c.text;
        EXPECT_EQ(impl.decodeText(), c.decoded) << c.text;
    }

    Text text(regular);
    text.setText("ok \xC3\x28 bad");
    ::testing::internal::CaptureStderr();
    const u32 width = text.width();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(width, static_cast<u32>(arrange(regular, "<INVALID UTF-8 TEXT>").layout.width));
    EXPECT_NE(log.find("Failed to utf8-unpack text \"ok \xC3\x28 bad\""), std::string::npos) << log;
    // Once per layout, not per measurement.
    ::testing::internal::CaptureStderr();
    text.height();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(TextLayoutTest, CaretPositionsCoverWideTexts) {
    // Wider than 65535 pixels: the positions keep counting.
    const std::string wide(3000, 'W');
    Text text(regular);
    text.setPtSize(40);
    std::vector<CharPosition> positions;
    text.setTextWithPositions(wide, positions);
    ASSERT_EQ(positions.size(), wide.size());
    EXPECT_GT(text.width(), 65535u);
    EXPECT_GT(positions.back().x, 65535u);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end(),
                               [](const CharPosition& a, const CharPosition& b) { return a.x < b.x; }));

    // One entry per record: tabs and spaces get their advance, glyphs their width.
    text.setPtSize(12);
    text.setTextWithPositions("a\tb c", positions);
    ASSERT_EQ(positions.size(), 5u);
    EXPECT_EQ(positions[1].advance, 12u);
    EXPECT_EQ(positions[3].advance, 4u);
    EXPECT_EQ(positions[0].advance, static_cast<u32>(regular.glyph(12, 'a').width));
}
