#include "gui/sdl_native_window.h"

#include "util/sdl/window.h"

namespace gui {

GenericVec::Vec2<i32> SdlNativeWindow::pixelSize() const { return {window_.width(), window_.height()}; }

float SdlNativeWindow::pixelDensity() const { return window_.scale(); }

bool SdlNativeWindow::hasInputFocus() const { return window_.hasInputFocus(); }

Shared<void> SdlNativeWindow::holdCursor(u8 kind) { return window_.setCursor(static_cast<CursorKind>(kind)); }

}  // namespace gui
