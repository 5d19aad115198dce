#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/color_text.h"
#include "gui/value_parsers.h"
#include "gui_test_support.h"

namespace {

using namespace gui;

// Runs a parser on a text and reports the result only when it accepted it.
template <class T, class Parser>
std::optional<T> run(Parser parser, std::string_view text, const Root* root = nullptr) {
    T value{};
    if (!parser(root, text, &value)) return std::nullopt;
    return value;
}

TEST(ParseNumbers, StrictWholeTextFinite) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"12.5", 12.5f}, {"-3", -3.0f}, {"+4", 4.0f}, {" 7 ", 7.0f}, {"1e2", 100.0f}, {"0", 0.0f},
        {"30px", {}},    {"", {}},      {"nan", {}},  {"inf", {}},   {"-inf", {}},    {"1 2", {}},
        {"+-1", {}},     {"abc", {}},   {"1e99", {}}, {"0x10", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(run<float>(parseNumber, c.text), c.expected) << c.text;
}

TEST(ParseNumbers, UnsignedRefusesSignsFractionsAndOverflow) {
    EXPECT_EQ(run<u32>(parseUnsigned, "42"), 42u);
    EXPECT_EQ(run<u32>(parseUnsigned, "+7"), 7u);
    EXPECT_EQ(run<u32>(parseUnsigned, "4294967295"), 4294967295u);
    for (const char* text : {"-1", "7.9", "4294967296", "", "1 2", "x"})
        EXPECT_FALSE(run<u32>(parseUnsigned, text)) << text;
}

TEST(ParseNumbers, PairsAndQuads) {
    EXPECT_EQ(run<Vec2f>(parseNumberPair, "10 20"), (Vec2f{10, 20}));
    EXPECT_EQ(run<Vec2f>(parseNumberPair, "10   -2.5"), (Vec2f{10, -2.5f}));
    for (const char* text : {"10", "10 20 30", "nan 40", "10,20", "10 20px"})
        EXPECT_FALSE(run<Vec2f>(parseNumberPair, text)) << text;
    EXPECT_EQ(run<Vec4f>(parseNumberQuad, "1 2 3 4"), (Vec4f{1, 2, 3, 4}));
    EXPECT_FALSE(run<Vec4f>(parseNumberQuad, "1 2 3"));
    using U2 = GenericVec::Vec2<u32>;
    EXPECT_EQ(run<U2>(parseUnsignedPair, "3 4"), (U2{3, 4}));
    EXPECT_FALSE(run<U2>(parseUnsignedPair, "3 -4"));
}

TEST(ParseBool, OnlyFourWords) {
    EXPECT_EQ(run<bool>(parseBool, "1"), true);
    EXPECT_EQ(run<bool>(parseBool, "true"), true);
    EXPECT_EQ(run<bool>(parseBool, "0"), false);
    EXPECT_EQ(run<bool>(parseBool, "false"), false);
    for (const char* text : {"", "True", "yes", "2", "t", " true"}) EXPECT_FALSE(run<bool>(parseBool, text)) << text;
}

TEST(ParseText, AnyTextViewedInPlace) {
    const std::string text = "hello world";
    std::string_view out;
    EXPECT_TRUE(parseText(nullptr, text, &out));
    EXPECT_EQ(out.data(), text.data());
    EXPECT_TRUE(parseText(nullptr, "", &out));
}

TEST(ParseColor, HexNumbersAndClamping) {
    struct Case {
        const char* text;
        std::optional<Vec4f> expected;
    };
    const Case cases[] = {
        {"#abc", Vec4f{0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}},
        {"#FF8000", Vec4f{1, 0x80 / 255.0f, 0, 1}},
        {"#10203080", Vec4f{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 128 / 255.0f}},
        {"0.5 2 -1", Vec4f{0.5f, 1, 0, 1}},
        {"0.1 0.2 0.3 0.4", Vec4f{0.1f, 0.2f, 0.3f, 0.4f}},
        {"#abcde", {}},
        {"#", {}},
        {"#ggg", {}},
        {"0.5 0.5", {}},
        {"0.5,0.5,0.5", {}},
        {"0.1 0.2 0.3 0.4 0.5", {}},
        {"", {}},
        {"~text", {}},  // no root
    };
    for (const Case& c : cases) {
        const std::optional<Vec4f> got = run<Vec4f>(parseColor, c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.expected->x) << c.text;
            EXPECT_FLOAT_EQ(got->y, c.expected->y) << c.text;
            EXPECT_FLOAT_EQ(got->z, c.expected->z) << c.text;
            EXPECT_FLOAT_EQ(got->w, c.expected->w) << c.text;
        }
    }
    EXPECT_EQ(run<Vec3f>(parseColorRgb, "#10203080"), (Vec3f{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f}));
    EXPECT_FALSE(Color::fromText("~text"));
    EXPECT_EQ(Color::rgbFromText("1 0 0"), (Vec3f{1, 0, 0}));
}

class ParseThemeColor : public gui_test::RootFixture {};

TEST_F(ParseThemeColor, TildeNamesAThemeColour) {
    resources["gui/color_themes/default.json"] = R"({"accent": "#ff000080"})";
    root->loadTheme();
    EXPECT_EQ(run<Vec4f>(parseColor, "~accent", root.get()), (Vec4f{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(run<Vec3f>(parseColorRgb, "~accent", root.get()), (Vec3f{1, 0, 0}));
    EXPECT_FALSE(run<Vec4f>(parseColor, "~", root.get()));  // the empty name: warned, invalid
    EXPECT_FALSE(run<Vec4f>(parseColor, "~missing", root.get()));
    EXPECT_EQ(colorFromText(root.get(), "~accent"), (Vec4f{1, 0, 0, 128 / 255.0f}));
}

TEST(ParseLengths, ParentLength) {
    struct Case {
        const char* text;
        bool valid;
        float value;
        bool fixed;
    };
    const Case cases[] = {
        {"parent", true, 0, false},      {"parent-20", true, -20, false}, {"parent -20", true, -20, false},
        {"parent+5", true, 5, false},    {"parent - 3.5", true, -3.5f, false}, {"120", true, 120, true},
        {"parentx", false, 0, false},    {"parent-", false, 0, false},  {"parent-20px", false, 0, false},
        {"wide", false, 0, false},       {"", false, 0, false},         {"parent--2", false, 0, false},
    };
    for (const Case& c : cases) {
        const std::optional<ParentLength> got = run<ParentLength>(parseParentLength, c.text);
        ASSERT_EQ(got.has_value(), c.valid) << c.text;
        if (got) {
            EXPECT_FLOAT_EQ(got->value, c.value) << c.text;
            EXPECT_EQ(got->fixed, c.fixed) << c.text;
        }
    }
}

TEST(ParseLengths, LengthOrPercentAndAutoOrNumber) {
    auto lop = [](const char* text) { return run<LengthOrPercent>(parseLengthOrPercent, text); };
    ASSERT_TRUE(lop("30%"));
    EXPECT_TRUE(lop("30%")->percent);
    EXPECT_FLOAT_EQ(lop("30 %")->value, 30);
    EXPECT_TRUE(lop("30 %")->percent);
    EXPECT_TRUE(lop("-10%")->percent);
    EXPECT_FALSE(lop("12")->percent);
    for (const char* text : {"30px", "30%%", "%", "", "30% x"}) EXPECT_FALSE(lop(text)) << text;

    auto aon = [](const char* text) { return run<AutoOrNumber>(parseAutoOrNumber, text); };
    ASSERT_TRUE(aon("auto"));
    EXPECT_TRUE(aon("auto")->isAuto);
    EXPECT_EQ(aon("auto")->value, 0.0f);
    EXPECT_FLOAT_EQ(aon("120")->value, 120);
    EXPECT_FALSE(aon("120")->isAuto);
    EXPECT_FALSE(aon("Auto"));
    EXPECT_FALSE(aon("12pt"));
}

TEST(ParseLengths, SizeList) {
    std::vector<SizeEntry> list;
    ASSERT_TRUE(parseSizeList(nullptr, "auto 120 auto", &list));
    EXPECT_EQ(list, (std::vector<SizeEntry>{{true, 1}, {false, 120}, {true, 1}}));
    ASSERT_TRUE(parseSizeList(nullptr, "40 ", &list));  // a trailing space is ignored
    EXPECT_EQ(list, (std::vector<SizeEntry>{{false, 40}}));
    EXPECT_FALSE(parseSizeList(nullptr, "auto  120", &list));  // two spaces: an empty entry
    EXPECT_FALSE(parseSizeList(nullptr, "auto 12px", &list));
    EXPECT_EQ(list, (std::vector<SizeEntry>{{false, 40}}));  // unchanged after a refusal
    ASSERT_TRUE(parseSizeList(nullptr, "", &list));
    EXPECT_TRUE(list.empty());
}

TEST(ParseEnums, ExactCaseSensitiveNames) {
    EXPECT_EQ(run<AlignHoriz>(parseHorizontalAlign, "center"), AlignHoriz::Center);
    EXPECT_FALSE(run<AlignHoriz>(parseHorizontalAlign, "Center"));
    EXPECT_FALSE(run<AlignHoriz>(parseHorizontalAlign, " left"));
    EXPECT_EQ(run<AlignVert>(parseVerticalAlign, "bottom"), AlignVert::Bottom);
    EXPECT_EQ(run<CheckBoxVariant>(parseCheckBoxVariant, "radio"), CheckBoxVariant::Radio);
    EXPECT_FALSE(run<CheckBoxVariant>(parseCheckBoxVariant, "toggle"));
    EXPECT_EQ(run<FlowDirection>(parseFlowDirection, "box_right"), FlowDirection::BoxRight);
    EXPECT_EQ(run<StretchMode>(parseFlowStretchMode, "children"), StretchMode::Children);
    EXPECT_FALSE(run<StretchMode>(parseFlowStretchMode, "all"));
    EXPECT_EQ(run<visual::BlendingMode>(parseBlendingMode, "addition"), visual::BlendingMode::Addition);
    EXPECT_FALSE(run<visual::BlendingMode>(parseBlendingMode, "multiply"));
    EXPECT_EQ(run<ImageFill>(parseImageFill, "contain"), ImageFill::Contain);
    EXPECT_EQ(run<ImageAutoSizing>(parseAutoSizing, "true"), ImageAutoSizing::Width);
    EXPECT_EQ(run<ImageAutoSizing>(parseAutoSizing, "width"), ImageAutoSizing::Width);
    EXPECT_EQ(run<ImageAutoSizing>(parseAutoSizing, "height"), ImageAutoSizing::Height);
    EXPECT_EQ(run<ImageAutoSizing>(parseAutoSizing, "none"), ImageAutoSizing::None);
    EXPECT_FALSE(run<ImageAutoSizing>(parseAutoSizing, "false"));
    EXPECT_EQ(run<Orientation>(parseOrientation, "vertical"), Orientation::Vertical);
    EXPECT_EQ(run<SplitMode>(parseSplitMode, "manual"), SplitMode::Manual);
    EXPECT_FALSE(run<SplitMode>(parseSplitMode, "auto"));
}

TEST(ParseEnums, AlignPair) {
    const std::optional<AlignPair> centre = run<AlignPair>(parseAlignPair, "center");
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->horizontal, AlignHoriz::Center);
    EXPECT_EQ(centre->vertical, AlignVert::Top);
    const std::optional<AlignPair> corner = run<AlignPair>(parseAlignPair, "right bottom");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->horizontal, AlignHoriz::Right);
    EXPECT_EQ(corner->vertical, AlignVert::Bottom);
    for (const char* text : {"", "middle", "right left", "left top extra"})
        EXPECT_FALSE(run<AlignPair>(parseAlignPair, text)) << text;
    // The horizontal part may be written before the vertical word is refused.
    AlignPair pair;
    EXPECT_FALSE(parseAlignPair(nullptr, "right up", &pair));
    EXPECT_EQ(pair.horizontal, AlignHoriz::Right);
}

}  // namespace
