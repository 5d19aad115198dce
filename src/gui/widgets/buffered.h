#pragma once
// gui::Buffered: a container that can keep the drawing of its subtree in a framebuffer and show
// that picture instead of drawing the subtree every frame. The picture is drawn again only after
// something in the subtree was invalidated or the buffer was resized. It paints a background
// (rounded or square), can be drawn with an opacity, and reports the mouse entering and leaving.
//
// Invalidations from the subtree stop here (the widget is its own redraw target) and go on to the
// parent once, so the window draws the picture again.

#include "gui/widget.h"
#include "util/image/image.h"
#include "util/optional.h"

class Framebuffer;

namespace gui {

class Buffered : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Buffered;
    // Corner radius of a rounded background.
    static constexpr float Radius = 5.0f;

    explicit Buffered(const Shared<Widget>& parent);
    ~Buffered() override;

    WidgetType getType() const override { return Kind; }
    // The base handling; mouse motion also reports entering and leaving.
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    // The base layout; while buffered the buffer follows the size (re-rendered when re-created).
    void updateLayout() override;
    // Marks the buffer for rendering, then invalidates the parent (when there is one).
    void invalidate() override;
    void init() override;

    // Keeps the subtree in a buffer: with an alpha channel composited premultiplied
    // (transparent), sampled linearly (smooth). On a buffered widget the flags apply at the next
    // layout. Needs the renderer; without one the widget stays unbuffered.
    void setBuffered(bool transparent, bool smooth);
    // Back to drawing the subtree every frame.
    void setUnbuffered();
    bool isBuffered() const;
    // The buffer's pixels: (max(8, round(width × scale)), max(8, round(height × scale))).
    GenericVec::Vec2<i32> bufferSize();
    // True while the buffer waits to be rendered again.
    bool isDirty() const;
    // How many times the buffer was rendered (diagnostics and tests).
    u64 renderCount() const;

    // The widget's background colour, painted under the children when its alpha is above 0; no
    // redraw request (the next render shows it).
    void setBackgroundColor(Vec4f color) { backgroundColor = color; }
    // A theme colour; an unknown name logs and changes nothing.
    void setBackgroundColorName(std::string_view name);
    void setRounded(bool rounded);
    void setOpacity(float opacity);
    void setOnHoverEnter(Func<void()> callable);
    void setOnHoverLeave(Func<void()> callable);

    // The buffer's pixels, RGBA, top row first; none while unbuffered or before the first
    // render.
    Optional<::Image> capture();

private:
    struct State;
    void renderBuffer(Painter& painter, Vec2f origin);
    void drawBufferedPicture(Vec2f origin);

    uniqptr<State> state_;
};

}  // namespace gui
