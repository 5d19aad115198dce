// The theme the program ships: every colour name the widgets ask for, in a dark theme with light
// text and an accent light enough for dark text on it.

#include <gtest/gtest.h>

#include <string>

#include "gui/gui_test_support.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

class GuiDrawingTheme : public gui_test::RootFixture {
protected:
    void SetUp() override {
        if (!ProgramData::isOpen()) {
            ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        }
        constexpr const char* kPath = "gui/color_themes/default.json";
        const Optional<ProgramDataEntry> entry = ProgramData::lookup(kPath);
        ASSERT_TRUE(entry);
        ProgramDataFile file;
        uniqdata<unsigned char> content = programDataReadFile(file, kPath);
        resources[kPath] = std::string(reinterpret_cast<const char*>(content.data()), entry->size);
        makeRoot();
    }

    static float luminance(Vec4f c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }
};

TEST_F(GuiDrawingTheme, ShippedThemeDefinesEveryColourNameTheWidgetsUse) {
    for (const char* name :
         {"accent", "aqua", "background_black", "background_black_semitransparent", "background_dark",
          "background_light", "background_red", "black", "blue", "blue_semitransparent", "button_translucent",
          "clickable", "green", "green_semitransparent", "light", "red", "red_semitransparent", "red_transparent",
          "text", "text_semitransparent", "text_shadow", "text_transparent", "yellow"}) {
        Vec4f color;
        EXPECT_TRUE(root->findColor(name, color)) << name;
    }
}

TEST_F(GuiDrawingTheme, ShippedThemeIsDarkWithLightTextAndALightAccent) {
    EXPECT_TRUE(root->hasLightText());
    EXPECT_LT(luminance(root->getColor("background_dark")), 0.2f);
    EXPECT_LT(luminance(root->getColor("clickable")), 0.35f);
    EXPECT_GT(luminance(root->getColor("accent")), 0.6f);
    EXPECT_LT(root->getColor("text_transparent").w, root->getColor("text_semitransparent").w);
    EXPECT_LT(root->getColor("text_semitransparent").w, 1.0f);
}

}  // namespace
