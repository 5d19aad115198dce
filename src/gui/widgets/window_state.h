#pragma once
// The window's private state. Included only by the window's own sources.

#include <optional>

#include "gui/widgets/window.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"

namespace gui {

struct ProgramWindow;

struct Window::State {
    Buffered* content = nullptr;
    Flow* titleRow = nullptr;
    Flow* buttonRow = nullptr;
    Text* titleText = nullptr;
    Button* closeButton = nullptr;
    // Consumed by init.
    uniqptr<WindowParams> params;
    bool blurBackground = false;
    Vec4f frameColour{0.0f, 0.0f, 0.0f, 1.0f};
    bool titleBar = true;
    bool modal = false;
    // Lives in a desktop window of its own; programWindow is its record.
    bool native = false;
    ProgramWindow* programWindow = nullptr;
    bool raiseOnClick = true;
    bool consumeOutsideClick = false;
    bool closeOnEscape = true;
    bool keepCentred = false;
    bool resizable = true;
    bool centrePending = true;
    Shared<Func<void(bool)>> onClose;
    std::optional<float> minWidth;
    std::optional<float> minHeight;
    std::optional<float> maxWidth;
    std::optional<float> maxHeight;
    float appear = 0.0f;
    float appearPrevious = 0.0f;
    // Title-strip drag and edge resize (window_drag.cpp).
    bool dragging = false;
    Vec2f dragStartPosition{};
    Vec2f dragStartMouse{};
    bool resizing = false;
    Vec2f resizeStartSize{};
    Vec2f resizeStartMouse{};
    // The default cursor held while the pointer is over the frame.
    Shared<void> cursorRequest;
    // Close jobs and the close button's click live as long as the state.
    WatcherMaster jobs;
};

// True when the point lies inside the rectangle (x, y, width, height), right and bottom edges out.
inline bool rectContains(Vec4f rect, Vec2f point) {
    return point.x >= rect.x && point.x < rect.x + rect.z && point.y >= rect.y && point.y < rect.y + rect.w;
}

}  // namespace gui
