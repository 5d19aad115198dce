#pragma once
// Shared pieces of the popup tests: a root with fonts and the controls' theme, a backdrop widget that
// records the presses reaching it, and a recording popup.

#include <string>
#include <vector>

#include "gui/menus/menu_test_support.h"
#include "gui/popups/popup.h"
#include "gui/widgets/button.h"
#include "gui/widgets/window.h"

namespace gui_test {

// The menus' root with the program's fonts (so that texts and the toasts around them have real
// sizes), and the theme colours the window and the toasts read.
class PopupFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        resources["gui/color_themes/default.json"] =
            R"({"text": "#f0f0f0", "clickable": "#3a3f4b", "accent": "#4aa3ff", "background": "#1e2128",
                "black": "#000000", "text_shadow": "#00000080"})";
        root->loadTheme();
        backdrop = add(*root, {0, 0}, {800, 600});
        backdrop->onEventStep = [this](TestWidget&, gui::Event& event) {
            if (event.kind == gui::EventKind::MouseDown) ++backdropPresses;
            return event.kind == gui::EventKind::MouseDown;
        };
        frame();
    }

    // Lets posted calls run: a click posts, and the window's close request posts again.
    void drain() {
        for (int i = 0; i < 3; ++i) tick();
    }

    void pressEscape() { key(gui::KeyEscape); }

    // A point of the main window well outside any centred window.
    static constexpr Vec2f Outside{20.0f, 580.0f};

    void TearDown() override {
        backdrop.reset();
        MenuFixture::TearDown();
    }

    Shared<TestWidget> backdrop;
    int backdropPresses = 0;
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
