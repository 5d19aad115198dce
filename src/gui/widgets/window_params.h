#pragma once
// The creation parameters of a gui::Window, consumed by its init.

#include <optional>
#include <string>

#include "util/math/generic_vec.h"

namespace gui {

struct WindowParams {
    // Place the window at the pointer when it is built, and again after a fit to content.
    bool placeAtMouse = false;
    // Escape dismisses the window.
    bool closeOnEscape = true;
    // The press outside that dismisses the window is reported as handled, so it does not also act
    // on what lies below.
    bool consumeOutsideClick = false;
    // Blur what lies behind the frame.
    bool blurBackground = false;
    // Blur and darken everything behind the window and take every event.
    bool modal = false;
    // A title strip with the title and the close button.
    bool titleBar = true;
    // Become the root's active window when built.
    bool activate = true;
    // Open a desktop window of its own (through the root's program windows); the widget stays in
    // the main tree, invisible and inert, and the content lives under the new window's physical
    // window. Without program windows (headless runs) the window opens in the main tree.
    bool native = false;
    bool resizable = true;
    // Centre the window at every layout.
    bool keepCentred = false;
    // After creation, take the size of the content's first child.
    bool fitToContent = false;
    // Translation key of the title; empty for none.
    std::string title;
    std::optional<Vec2f> size;
    std::optional<float> minWidth;
    std::optional<float> maxWidth;
    std::optional<float> minHeight;
    std::optional<float> maxHeight;
};

}  // namespace gui
