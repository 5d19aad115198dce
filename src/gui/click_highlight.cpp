#include "gui/click_highlight.h"

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "util/co/watcher.h"

namespace gui {

namespace {

bool contains(Vec2f position, Vec2f size, Vec2f point) {
    return point.x >= position.x && point.x <= position.x + size.x && point.y >= position.y &&
           point.y <= position.y + size.y;
}

Vec2f mouseOf(const Widget& widget) {
    const Root* r = widget.root.get();
    return r ? r->getMousePos() : Vec2f{};
}

struct HighlightListener {
    bool hovered = false;
    bool leftPressed = false;
    bool rightPressed = false;
    Widget* widget = nullptr;
    Func<void(i32)> onClick;
    float padding = 0.0f;

    bool operator()(const Event& event) {
        switch (event.kind) {
            case EventKind::MouseMove:
                updateHover();
                break;
            case EventKind::MouseDown:
                if (hovered && event.mouse.button == MouseButton::Left) leftPressed = true;
                if (hovered && event.mouse.button == MouseButton::Right) rightPressed = true;
                break;
            case EventKind::MouseUp:
                // The released button is not looked at: one release ends both presses.
                if (leftPressed) {
                    leftPressed = false;
                    if (hovered && onClick) onClick(MouseButton::Left);
                }
                if (rightPressed) {
                    rightPressed = false;
                    if (hovered && onClick) onClick(MouseButton::Right);
                }
                break;
            default:
                break;
        }
        return false;
    }

    void updateHover() {
        const bool inside = contains(widget->cachedPosition, widget->dimensions, mouseOf(*widget));
        if (inside == hovered) return;
        Root* r = widget->root.get();
        Vec4f color = r ? r->getColor("text") : Vec4f{};
        if (inside) {
            color.w = 0.15f;
            widget->setBackgroundColor(color);
            widget->setBackgroundPadding({padding, padding, padding, padding});
        } else {
            color.w = 0.0f;
            widget->setBackgroundColor(color);
        }
        hovered = inside;
    }
};

}  // namespace

bool isMouseEventOutside(const Widget& widget, Vec2f position, Vec2f size, const Event& event) {
    if (event.kind != EventKind::MouseDown && event.kind != EventKind::MouseMove && event.kind != EventKind::MouseWheel)
        return false;
    return !contains(position, size, mouseOf(widget));
}

void makeClickable(ClickableParams params) {
    if (!params.owner || !params.widget) return;
    HighlightListener listener;
    listener.widget = params.widget;
    listener.onClick = std::move(params.onClick);
    listener.padding = params.padding;
    params.widget->addWatchedListener(*params.owner, std::move(listener));
}

}  // namespace gui
