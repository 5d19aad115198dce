#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gui_test_support.h"
#include "util/json/json.h"
#include "support/test_paths.h"

namespace {

using gui_test::RootFixture;

constexpr const char* kThemePath = "gui/color_themes/default.json";

std::string readFixture(const char* name) {
    const std::filesystem::path path = std::filesystem::path(test_paths::sourceDir()) / "tests/gui/fixtures" / name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ThemeTest : public RootFixture {
protected:
    void load(std::string json) {
        resources[kThemePath] = std::move(json);
        root->loadTheme();
    }
};

TEST_F(ThemeTest, FixtureDefinesEveryNameTheProgramAsksFor) {
    load(readFixture("default_theme.json"));
    for (const char* name :
         {"accent", "background_black", "background_black_semitransparent", "background_dark", "background_light",
          "background_red", "text", "text_semitransparent", "text_transparent", "text_shadow", "clickable",
          "button_translucent", "red", "red_semitransparent", "green", "green_semitransparent", "blue",
          "blue_semitransparent", "yellow", "aqua", "black", "light", "red_transparent"}) {
        Vec4f color;
        EXPECT_TRUE(root->findColor(name, color)) << name;
    }
    EXPECT_TRUE(root->hasLightText());
    EXPECT_EQ(root->getColor("yellow"), root->getColor("accent"));
    EXPECT_FLOAT_EQ(root->getColor("background_black_semitransparent").w, 0.6f);
}

TEST_F(ThemeTest, HexColour) {
    load(R"({"accent": "#ff8000"})");
    const Vec4f accent = root->getColor("accent");
    EXPECT_FLOAT_EQ(accent.x, 1.0f);
    EXPECT_NEAR(accent.y, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(accent.z, 0.0f);
    EXPECT_FLOAT_EQ(accent.w, 1.0f);
}

TEST_F(ThemeTest, ReferencesResolveWhateverTheKeyOrder) {
    // azure -> sky -> blue; azure and sky sort before their targets.
    load(R"({"sky": "~blue", "azure": "~sky", "blue": "#0000ff", "after": "~azure"})");
    const Vec4f blue{0, 0, 1, 1};
    EXPECT_EQ(root->getColor("sky"), blue);
    EXPECT_EQ(root->getColor("azure"), blue);
    EXPECT_EQ(root->getColor("after"), blue);
}

TEST_F(ThemeTest, CyclesAndUndefinedReferencesAreSkipped) {
    load(R"({"a": "~b", "b": "~a", "c": "~nowhere", "d": "#fff"})");
    Vec4f out{9, 9, 9, 9};
    EXPECT_FALSE(root->findColor("a", out));
    EXPECT_FALSE(root->findColor("b", out));
    EXPECT_FALSE(root->findColor("c", out));
    EXPECT_EQ(out, (Vec4f{9, 9, 9, 9}));  // untouched
    EXPECT_TRUE(root->findColor("d", out));
}

TEST_F(ThemeTest, OtherKindsAndInvalidTextsAreSkipped) {
    load(R"({"n": 5, "o": {"x": 1}, "w": "purple", "h": "#12345", "ok": "0.5 2 -1"})");
    Vec4f out;
    for (const char* name : {"n", "o", "w", "h"}) EXPECT_FALSE(root->findColor(name, out)) << name;
    EXPECT_EQ(root->getColor("ok"), (Vec4f{0.5f, 1, 0, 1}));
}

TEST_F(ThemeTest, MissingOrBrokenFileLeavesThePaletteEmpty) {
    root->loadTheme();  // no file
    EXPECT_EQ(root->getColor("text"), (Vec4f{0, 0, 0, 0}));
    EXPECT_FALSE(root->hasLightText());
    load("{ not json");
    EXPECT_EQ(root->getColor("text"), (Vec4f{0, 0, 0, 0}));
    load(R"(["#fff"])");
    EXPECT_EQ(root->getColor("text"), (Vec4f{0, 0, 0, 0}));
}

TEST_F(ThemeTest, LightTextThreshold) {
    load(R"({"text": "#80ffff"})");
    EXPECT_TRUE(root->hasLightText());
    load(R"({"text": "#7fffff"})");
    EXPECT_FALSE(root->hasLightText());
}

TEST_F(ThemeTest, AddThemeColorIsOneStep) {
    ojson::ValuePtr value = ojson::parse(R"({"v": "~later"})");
    const ojson::Value& member = *value->asObject()->find("v");
    EXPECT_FALSE(root->addThemeColor("v", member));  // "later" is not stored yet
    load(R"({"later": "#00ff00"})");
    EXPECT_TRUE(root->addThemeColor("v", member));
    EXPECT_EQ(root->getColor("v"), (Vec4f{0, 1, 0, 1}));
}

TEST_F(ThemeTest, WidgetBackgroundByName) {
    load(R"({"clickable": "#336699"})");
    auto w = add(*root);
    w->setBackgroundColorByName("clickable");
    EXPECT_EQ(w->backgroundColor, (Vec4f{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
    w->setBackgroundColorByName("undefined");  // transparent black after the warning
    EXPECT_EQ(w->backgroundColor, (Vec4f{0, 0, 0, 0}));
}

}  // namespace
