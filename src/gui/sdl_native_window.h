#pragma once
// NativeWindow over one of the program's SDL windows (util/sdl/window.h).

#include "gui/native_window.h"

class Window;

namespace gui {

class SdlNativeWindow final : public NativeWindow {
public:
    explicit SdlNativeWindow(::Window& window) : window_(window) {}

    GenericVec::Vec2<i32> pixelSize() const override;
    float pixelDensity() const override;
    bool hasInputFocus() const override;
    Shared<void> holdCursor(u8 kind) override;
    Shared<void> holdImageCursor(std::string_view name, Vec2f hotspot) override;
    void startTextInput(std::optional<GenericVec::Vec4<i32>> area) override;
    void stopTextInput() override;
    bool isFullscreen() const override;
    void setFullscreen(bool on) override;

    ::Window& window() const { return window_; }

private:
    ::Window& window_;
};

}  // namespace gui
