#pragma once
// gui::Offscreen: renders a widget subtree into a framebuffer instead of a window, at a scale of its
// own: how widget layouts become images (report pages, video overlays, montage strips, texts and
// pictures of drawing objects). In a window's own draw it shows nothing.
//
// Use: construct it with the target framebuffer, add it to the tree (layout, fonts and theme come
// from the root) with the content as its children; set the scale, the clear colour and any fixed
// size; render() lays the content out and sizes the widget; drawTo() draws into the framebuffer,
// whose first row then holds the content's top row.

#include <optional>

#include "gui/widget.h"

class Framebuffer;

namespace gui {

class Offscreen : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Offscreen;
    static constexpr u32 MinSide = 16;
    static constexpr u32 MaxSide = 8192;

    // The framebuffer is not owned.
    Offscreen(const Shared<Widget>& parent, Framebuffer* framebuffer);
    ~Offscreen() override;

    WidgetType getType() const override { return Kind; }
    // Nothing: the content is seen only where the framebuffer is used.
    void draw(Painter& painter) override;
    // Its own scale, whatever its ancestors have.
    float getScale() override;

    // Pixels per unit of the content; no redraw request, but a change lays the content out again
    // at the next render (texts are measured in pixels).
    void setScale(float scale);
    // Pixels of the framebuffer and units of the widget on that axis; none follows the content.
    void setFixedWidth(std::optional<u32> width);
    void setFixedHeight(std::optional<u32> height);
    // What the content does not cover (transparent black by default).
    void setClearColor(Vec4f color);

    // Lays the content out (up to 250 passes) and takes its extent, or the fixed size, as the
    // widget's dimensions.
    void render();
    // The framebuffer's size for the current dimensions: the fixed size, else the dimensions ×
    // scale within 16..8192 pixels.
    GenericVec::Vec2<u32> framebufferSize();
    // Draws the children into the framebuffer (resized and cleared first). Everything it changes
    // on the way (render target, clip, matrix, the root's scale) is restored, also when drawing
    // throws. The painter lends only its tick progress.
    void drawTo(Painter& painter);

private:
    struct State;
    uniqptr<State> state_;
};

}  // namespace gui
