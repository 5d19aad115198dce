#include "gui/sdl_native_window.h"

#include <SDL.h>

#include "util/sdl/window.h"

namespace gui {

GenericVec::Vec2<i32> SdlNativeWindow::pixelSize() const { return {window_.width(), window_.height()}; }

float SdlNativeWindow::pixelDensity() const { return window_.scale(); }

bool SdlNativeWindow::hasInputFocus() const { return window_.hasInputFocus(); }

Shared<void> SdlNativeWindow::holdCursor(u8 kind) { return window_.setCursor(static_cast<CursorKind>(kind)); }

Shared<void> SdlNativeWindow::holdImageCursor(std::string_view name, Vec2f hotspot) {
    return window_.loadCursorImage(name, hotspot);
}

void SdlNativeWindow::startTextInput(std::optional<GenericVec::Vec4<i32>> area) {
    // An empty or absurd area would put the composition box nowhere; SDL keeps the last one then.
    if (area && area->z > 0 && area->w > 0) {
        SDL_Rect rect{area->x, area->y, area->z, area->w};
        SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
}

void SdlNativeWindow::stopTextInput() { SDL_StopTextInput(); }

bool SdlNativeWindow::isFullscreen() const { return window_.isFullscreen(); }

void SdlNativeWindow::setFullscreen(bool on) { window_.setFullscreen(on); }

}  // namespace gui
