#pragma once
// The window of the help menu's popups (About, changelog): 800 by 800, centred, blurred behind,
// closed with Escape, not resizable.

#include <string>

#include "gui/widgets/window_params.h"

namespace app {

inline gui::WindowParams helpPopupWindowParams(std::string titleKey) {
    gui::WindowParams params;
    params.placeAtMouse = false;
    params.closeOnEscape = true;
    params.consumeOutsideClick = false;
    params.blurBackground = true;
    params.modal = false;
    params.titleBar = true;
    params.activate = true;
    params.resizable = false;
    params.keepCentred = true;
    params.fitToContent = false;
    params.title = std::move(titleKey);
    params.size = Vec2f{800.0f, 800.0f};
    return params;
}

}  // namespace app
