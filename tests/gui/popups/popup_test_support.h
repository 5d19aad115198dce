#pragma once
// Shared pieces of the popup tests: a root with the controls' theme, a backdrop widget that
// records the presses reaching it, and a recording popup.

#include <string>
#include <vector>

#include "gui/popups/popup.h"
#include "gui/widgets/button.h"
#include "gui/widgets/window.h"
#include "gui/support/synthetic_events.h"
#include "util/programdata/program_data.h"
#include "util/text/font.h"
#include "util/text/font_library.h"

namespace gui_test {

// The root has the program's fonts, so that texts (and the toasts around them) have real sizes.
class PopupFixture : public SyntheticEvents {
protected:
    static void SetUpTestSuite() {
        if (!ProgramData::isOpen()) {
            ASSERT_TRUE(ProgramData::initFromFile(ORVANTA_BUILT_PROGRAMDATA));
        }
    }

    void SetUp() override {
        resources["gui/color_themes/default.json"] =
            R"({"text": "#f0f0f0", "clickable": "#3a3f4b", "accent": "#4aa3ff", "background": "#1e2128",
                "black": "#000000", "text_shadow": "#00000080"})";
        makeRoot();
        library = FontLibrary::create();
        regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        thick.init(*library, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");
        Font* const fonts[] = {&regular, &thick, nullptr};
        root->setFonts(fonts);
        backdrop = add(*root, {0, 0}, {800, 600});
        backdrop->onEventStep = [this](TestWidget&, gui::Event& event) {
            if (event.kind == gui::EventKind::MouseDown) ++backdropPresses;
            return event.kind == gui::EventKind::MouseDown;
        };
        frame();
    }

    // Lets posted calls run: a click posts, and the window's close request posts again.
    void settle() {
        for (int i = 0; i < 3; ++i) tick();
    }

    void pressEscape() { key(gui::KeyEscape); }

    // A point of the main window well outside any centred window.
    static constexpr Vec2f Outside{20.0f, 580.0f};

    void TearDown() override {
        backdrop.reset();
        root.reset();
        regular.unload();
        thick.unload();
    }

    Shared<TestWidget> backdrop;
    int backdropPresses = 0;
    uniqptr<FontLibrary> library;
    Font regular;
    Font thick;
};

// A popup that records its closing steps.
class RecordingPopup : public gui::Popup {
public:
    RecordingPopup(gui::Widget& parent, std::vector<std::string>& log, gui::PopupOptions options = {},
                   std::string title = "TITLE")
        : log_(log) {
        gui::WindowParams params;
        params.title = std::move(title);
        params.size = Vec2f{300, 200};
        content = &open(parent, params, options);
    }
    void onClose() override { log_.push_back("hook"); }

    gui::Widget* content = nullptr;

private:
    std::vector<std::string>& log_;
};

}  // namespace gui_test
