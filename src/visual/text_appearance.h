#pragma once
// visual::TextAppearance: what a piece of overlay text looks like (text, colour, font, alignment,
// size multiplier, drop shadow, rounded background box and its outline), its JSON keys, and its
// drawing centred in a rotated rectangle of the output frame. The montage's text strip, the
// drawing's text object and the player layout's marker each embed one; each keeps one
// TextRenderState per place where it draws. Main thread only.
//
//   {"color": "1 1 1", "text": "VGV4dA==", "background_color": "0 0 0 0", "align": "left",
//    "ptsize_mult": 2, "text_shadow": false, "font_name": "serif",
//    "border_width": 0.01, "border_color": "1 0 0 1", "border_radius": 0.1}

#include <string>

#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/render/polyline.h"
#include "util/text/text.h"
#include "util/text/text_align.h"
#include "util/types.h"

class Font;
class Renderer;

namespace gui {
class Root;
}
namespace ojson {
class Object;
}

namespace visual {

// What one drawing place keeps of the text: its layout and the two box shapes.
struct TextRenderState {
    i32 last_revision = -1;
    uniqptr<Text> text_layout;
    Polyline background_shape;
    Polyline border_shape;
    // Size, radius and line width the shapes were last built for: they are rebuilt on a change.
    Vec3f background_geometry{-1.0f, -1.0f, -1.0f};
    Vec4f border_geometry{-1.0f, -1.0f, -1.0f, -1.0f};
};

// Where the text goes, in frame-height units: top-left corner, size, rotation (radians) about the
// centre, and the scale of the owner's transform.
struct TextRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float angle = 0;
    float scale = 1;
};

class TextAppearance {
public:
    static constexpr float MaxSizeMultiplier = 5.0f;
    static constexpr u32 MaxPointSize = 800;

    TextAppearance() = default;
    TextAppearance(const TextAppearance&) = delete;
    TextAppearance& operator=(const TextAppearance&) = delete;

    // Writes the keys into the owner's own object (no nesting); optional keys only when they
    // differ from the defaults.
    void toJson(ojson::Object& out) const;
    // False when "color" or "text" is missing (what was read before the failure stays).
    bool fromJson(const ojson::Object& in);
    // Text, colour, font, background and shadow; border, alignment and sizes stay.
    void copyFrom(const TextAppearance& other);
    // A different size counts as a layout change.
    void setBaseSize(i32 pixels);
    // Assigns the font name and forgets the font found for the previous one.
    void setFontName(std::string name);
    // Brings the state's layout up to date: a new layout takes `regular`; a named font is looked
    // up in the root's registry (nothing said when it is unknown: the layout keeps its font).
    void prepare(TextRenderState& state, Font& regular, const gui::Root* fonts);
    // The laid-out block as fractions of the frame height; (0, 0) without a font.
    Vec2f measure(TextRenderState& state, u32 frameHeightPx, float scale) const;
    // Box, outline and text; prepare first. Needs the renderer's context.
    void draw(Renderer& renderer, TextRenderState& state, u32 frameHeightPx, const TextRect& rect) const;

    // The box is drawn only with a visible background; the outline only when it is both visible
    // and wider than 0.
    bool drawsBackground() const { return background_color.w > 0.0f; }
    bool drawsBorder() const { return border_color.w > 0.0f && border_width > 0.0f; }
    // The point size the text is drawn at: base × multiplier, truncated, capped.
    u32 pointSize() const;

    Vec3f color{1.0f, 1.0f, 1.0f};
    Vec4f background_color{0.0f, 0.0f, 0.0f, 0.0f};
    Vec4f border_color{0.0f, 0.0f, 0.0f, 0.0f};
    float border_width = 0.0f;
    float border_radius = 0.1f;
    bool text_shadow = true;
    std::string text = "Text";
    std::string font_name;
    i32 base_size = 11;
    float ptsize_mult = 1.0f;
    i32 revision = 0;
    // The scope of the change callbacks the settings panel registers on its widgets.
    WatcherMaster watchers;
    // Not owned: the font found for font_name.
    Font* resolved_font = nullptr;
    TextAlign align = TextAlign::Left;
};

}  // namespace visual
