#pragma once
// CanvasEditor: quick freehand drawing over a picture. While it is open the picture's owner hands
// it the pointer (positions normalised to the picture): a press begins a stroke in the
// document, moves extend it, the release ends it, and every change is announced. A small bar
// over the parent window carries its close button; closing runs the owner's close callable.
// GUI thread only.

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/math/vec.h"
#include "util/signal.h"
#include "util/types.h"

class CanvasDocument;

namespace gui {
class Button;
class Widget;
}  // namespace gui

class CanvasEditor {
public:
    static constexpr Vec4f StrokeColour{1.0f, 0.85f, 0.1f, 1.0f};
    static constexpr float StrokeWidth = 0.008f;

    // Draws into `document`, which outlives the editor.
    CanvasEditor(gui::Widget& parent, CanvasDocument& document, Func<void()> onClose);
    ~CanvasEditor();
    CanvasEditor(const CanvasEditor&) = delete;
    CanvasEditor& operator=(const CanvasEditor&) = delete;

    // The owner's pointer over the picture; true when the editor used it.
    bool onPointerMoved(Vec2f at);
    bool onPointerPressed(u32 button, Vec2f at);
    bool onPointerReleased(u32 button, Vec2f at);

    CanvasDocument& document() const { return document_; }
    gui::Button* closeButton() const { return closeButton_; }

    Signal<> changed;

private:
    CanvasDocument& document_;
    Func<void()> onClose_;
    bool pressed_ = false;
    gui::WidgetHandle bar_;
    gui::Button* closeButton_ = nullptr;
    // Declared last, destroyed first: the close button's click stops here.
    WatcherMaster watchers_;
};
