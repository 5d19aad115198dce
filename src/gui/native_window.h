#pragma once
// What the toolkit needs of an operating-system window: its drawable size, its pixel density and
// whether it has input focus. The program hands in its SDL windows through SdlNativeWindow; tests
// hand in a fake, so the whole toolkit runs without a display.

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
};

}  // namespace gui
