#pragma once
// A headless root with the program's fonts (so that labels have real widths) for the menu tests.

#include <optional>
#include <string>

#include "gui/support/synthetic_events.h"
#include "util/programdata/program_data.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "support/test_paths.h"

namespace gui_test {

class MenuFixture : public SyntheticEvents {
protected:
    static void SetUpTestSuite() {
        if (!ProgramData::isOpen()) {
            ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        }
    }

    void SetUp() override {
        resources["gui/color_themes/default.json"] =
            R"({"text": "#f0f0f0", "clickable": "#3a3f4b", "accent": "#4aa3ff", "background": "#1e2128",
                "background_black": "#000000", "background_light": "#50545c", "text_transparent": "#ffffff20",
                "red": "#ff0000", "green": "#00ff00", "red_semitransparent": "#ff000080", "black": "#000000",
                "text_shadow": "#00000080"})";
        makeRoot();
        library = FontLibrary::create();
        regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        thick.init(*library, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");
        Font* const fonts[] = {&regular, &thick, nullptr};
        root->setFonts(fonts);
        // The window's size, as a running program has it before any menu opens.
        root->markDirty();
        frame();
    }

    void TearDown() override {
        root.reset();
        regular.unload();
        thick.unload();
    }

    // Lays out and draws until nothing changes any more (menus move themselves in their draw).
    void settle() {
        for (int i = 0; i < 3; ++i) frame();
    }

    bool isAttached(const gui::Widget& widget) const {
        for (const Shared<gui::Widget>& child : root->children)
            if (child.get() == &widget) return true;
        return false;
    }

    uniqptr<FontLibrary> library;
    Font regular;
    Font thick;
};

}  // namespace gui_test
