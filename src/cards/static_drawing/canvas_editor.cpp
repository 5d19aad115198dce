#include "cards/static_drawing/canvas_editor.h"

#include "cards/static_drawing/canvas_document.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"

namespace {

// The left button draws; the others are left to the picture's owner.
constexpr u32 DrawingButton = 1;

}  // namespace

CanvasEditor::CanvasEditor(gui::Widget& parent, CanvasDocument& document, Func<void()> onClose)
    : document_(document), onClose_(std::move(onClose)) {
    gui::Widget* top = parent.getTopWidget();
    if (!top) throw std::bad_weak_ptr();
    auto bar = gui::makeChild<gui::Flow>(*top);
    bar->setDirection(gui::FlowDirection::Right);
    bar->setMarginTop(8.0f);
    bar->setMarginLeft(8.0f);
    bar->setBackgroundColor({0.0f, 0.0f, 0.0f, 0.5f});
    bar->setBackgroundPadding({2.0f, 2.0f, 2.0f, 2.0f});
    auto pen = gui::makeChild<gui::Button>(*bar);
    pen->setIcon("icons/path.webp", 0.6f);
    pen->setIconColor(StrokeColour);
    pen->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    pen->setDimensions({24.0f, 24.0f});
    pen->setTooltipText("VIDEO_PLAYER.QUICK_DRAW");
    auto close = gui::makeChild<gui::Button>(*bar);
    close->setIcon("icons/x.webp", 0.6f);
    close->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    close->setDimensions({24.0f, 24.0f});
    close->setOnClick(watchers_, [this] {
        if (onClose_) onClose_();
    });
    closeButton_ = close.get();
    bar_ = gui::WidgetHandle(bar);
}

CanvasEditor::~CanvasEditor() {
    watchers_.cancelAll();
    bar_.close();
}

bool CanvasEditor::onPointerMoved(Vec2f at) {
    if (!pressed_) return false;
    document_.extendStroke(at);
    changed.emit();
    return true;
}

bool CanvasEditor::onPointerPressed(u32 button, Vec2f at) {
    if (button != DrawingButton) return false;
    pressed_ = true;
    document_.beginStroke(at, StrokeColour, StrokeWidth);
    changed.emit();
    return true;
}

bool CanvasEditor::onPointerReleased(u32 button, Vec2f at) {
    if (!pressed_ || button != DrawingButton) return false;
    document_.extendStroke(at);
    document_.endStroke();
    pressed_ = false;
    changed.emit();
    return true;
}
