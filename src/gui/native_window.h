#pragma once
// What the toolkit needs of an operating-system window: its drawable size, its pixel density and
// whether it has input focus. The program hands in its SDL windows through SdlNativeWindow; tests
// hand in a fake, so the whole toolkit runs without a display.

#include <optional>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // Drawable size in pixels.
    virtual GenericVec::Vec2<i32> pixelSize() const = 0;
    // Drawable pixels per window point.
    virtual float pixelDensity() const = 0;
    virtual bool hasInputFocus() const = 0;
    // Shows the cursor of the kind (the window layer's numbering: 3 east-west resize, 4
    // north-south resize ...) while the returned token lives; empty when the window has no
    // cursors of its own.
    virtual Shared<void> holdCursor(u8 kind) {
        (void)kind;
        return {};
    }
    // The same with an image of the program data archive, its hotspot as fractions of its size.
    virtual Shared<void> holdImageCursor(std::string_view name, Vec2f hotspot) {
        (void)name;
        (void)hotspot;
        return {};
    }
    // Platform text input for an edit box: input methods compose next to the area (x, y, width,
    // height in window pixels; none while the box has no position yet). Stopped when the box
    // lets the focus go.
    virtual void startTextInput(std::optional<GenericVec::Vec4<i32>> area) { (void)area; }
    virtual void stopTextInput() {}
    // The desktop window's fullscreen mode; windows that cannot switch stay as they are.
    virtual bool isFullscreen() const { return false; }
    virtual void setFullscreen(bool on) { (void)on; }
};

}  // namespace gui
