#pragma once
// What the chart widgets draw with: a few primitives in window layout units (the painter's
// coordinates). The renderer-backed canvas paints them; tests hand the charts a recording canvas
// and check what would have been painted. Charts compute everything they draw themselves, so
// that their numbers can be checked without a GL context.

#include <span>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/types.h"

class Texture;

namespace gui {

// One line of label text.
struct ChartText {
    std::string_view text;
    // "" for the root's default font, else a font name ("thick").
    std::string_view font;
    float points = 12.0f;
    Vec4f color{1.0f, 1.0f, 1.0f, 1.0f};
    // Pixels; 0 for no limit.
    float widthLimit = 0.0f;
};

class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    // A clip inside the current one; false when nothing of it is visible. Paired with popClip
    // whatever the result.
    virtual bool pushClip(Vec2f position, Vec2f size) = 0;
    virtual void popClip() = 0;

    virtual void fillRect(Vec4f color, Vec2f position, Vec2f size) = 0;
    // A band `width` wide centred on the segment.
    virtual void line(Vec4f color, Vec2f from, Vec2f to, float width) = 0;
    // A filled disc; edge is the softness value of the circle shader (larger is sharper).
    virtual void dot(Vec4f color, Vec2f centre, float diameter, float edge) = 0;
    // Filled triangles, three points per triangle.
    virtual void triangles(Vec4f color, std::span<const Vec2f> points) = 0;
    // The texture stretched over a quad of the size; the pivot (in fractions of the quad) lands on
    // position and the quad turns about it by angle (radians, clockwise on screen). Null textures
    // draw nothing (a canvas without GL never has any).
    virtual void texture(const Texture* texture, Vec4f tint, Vec2f position, Vec2f size, Vec2f pivot,
                         float angle) = 0;
    // A texture from RGBA pixels (linear filtering, clamped edges), replacing `into`'s content;
    // a canvas without GL leaves it empty.
    virtual void uploadRgba(Shared<Texture>& into, std::span<const u8> pixels, u32 width, u32 height) = 0;

    virtual Vec2f textSize(const ChartText& text) = 0;
    // Text with its top-left corner at position.
    virtual void text(const ChartText& text, Vec2f position) = 0;
    // Drops cached text objects not used for a while; called once after each chart's draw.
    virtual void sweepTexts() {}
};

}  // namespace gui
