#pragma once
// gui::Image: a picture inside the widget's rectangle: a texture (from the root's texture cache by
// archive path, from memory, or given), the colour texture of a framebuffer, or both. It fits the
// picture by a fill mode, can tint it, round its corners, show one cell of a sprite sheet or a part
// of the texture, turn it a quarter turn, and size itself from the picture's aspect ratio.
//
// The drawn rectangle is computed at draw time, only when something changed it or the widget moved
// on screen; getDrawnPosition and getDrawnSize give it for mapping mouse positions onto the picture.

#include <string_view>

#include "gui/blending_mode.h"
#include "gui/layout_enums.h"
#include "gui/widget.h"
#include "gui/widgets/image_geometry.h"

class Framebuffer;
class Texture;
struct Image;

namespace gui {

class RendererBackend;

class Image : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Image;
    using Fill = ImageFill;
    using AutoSizing = ImageAutoSizing;

    explicit Image(const Shared<Widget>& parent);
    ~Image() override;

    WidgetType getType() const override { return Kind; }
    void draw(Painter& painter) override;
    // The base layout, then the geometry is due again and automatic sizing applies.
    void updateLayout() override;

    // ---- picture ----

    // Nothing when it is the texture shown already (or both are empty).
    void setTexture(Shared<Texture> texture);
    // The root's cached texture of an archive path; an empty path clears the picture.
    void setSource(std::string_view path);
    // A new texture from memory: RGBA keeps its alpha, RGB is opaque, grey becomes grey RGB.
    // Needs the renderer; without one nothing changes.
    void setImage(const ::Image& image);
    Shared<Texture> getTexture() const;
    // Not owned: its owner clears it or outlives the image. Filter 2 samples linearly, any other
    // value nearest.
    void setFramebuffer(Framebuffer* framebuffer, i32 filter = 1);
    // A framebuffer drawn upright in GL terms (its bottom row first, as video frames are drawn) is
    // shown turned over; by default its first row is the picture's top, as the toolkit draws.
    void setFramebufferBottomUp(bool bottomUp);
    // The framebuffer's colours are premultiplied by alpha; there is no way back.
    void setPremultiplied();

    // ---- look ----

    void setColor(Vec4f color);
    void setColorRgb(Vec3f color);
    // A theme colour; a name the theme lacks gives transparent black after its warning.
    void setColorByName(std::string_view name);
    // The tint, or opaque white without one.
    Vec4f getColor() const;
    void setFill(Fill fill);
    Fill getFill() const;
    // Size of the picture relative to what the fill gives.
    void setScale(float scale);
    float getImageScale() const;
    void setAutoSizing(AutoSizing mode);
    // 0 for square corners; cut to half the picture's smaller side when drawn.
    void setRoundRadius(u8 radius);
    void setBlending(visual::BlendingMode mode);
    // Shrunk textures through the supersampling program (on by default).
    void setSupersample(bool value);
    // The part of the texture shown, in texture coordinates.
    void setUvRect(Vec4f rect);
    // One cell of a sprite sheet of columns × rows; all zero shows the whole (or uvRect).
    void setSpriteCell(u32 column, u32 row, u32 columns, u32 rows);
    void setRotated(bool rotated);
    // Called once at the start of the next draw; replaces a pending one without calling it.
    void setOnNextDraw(Func<void()> callable);

    // ---- geometry ----

    // The last computed rectangle of the picture, in window layout units.
    Vec2f getDrawnPosition() const;
    Vec2f getDrawnSize() const;
    // Width / height of what is shown; 0 without a picture.
    float getAspectRatio() const;

private:
    struct State;
    void updateGeometry(Vec2f origin);
    void drawTexture(RendererBackend& backend, Texture& texture);
    void drawFramebuffer(RendererBackend& backend, Framebuffer& framebuffer);

    uniqptr<State> state_;
};

}  // namespace gui
