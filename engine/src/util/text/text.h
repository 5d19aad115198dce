#pragma once
// The renderable text of the program: a font, a UTF-8 string and its display settings, laid out
// lazily (util/text/text_impl.h) and drawn as glyph quads from the atlas of its font and size
// with the renderer's text program. Measuring needs no GL; drawing needs the renderer's context.
// Main thread only.
//
// Layout happens in the font's pixels: callers lay out at ptSize x their pixel ratio and pass
// that ratio as the scale when measuring and drawing.

#include <string_view>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/text/text_align.h"
#include "util/text/text_impl.h"
#include "util/types.h"

class Font;
class ShaderProgram;
class Texture;

class Text {
public:
    // An empty text: no font, no settings; it measures 0 and draws nothing.
    Text() = default;
    // Default settings, bound to the font.
    explicit Text(Font& font);
    ~Text();
    Text(Text&& other) noexcept;
    Text& operator=(Text&& other) noexcept;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // Unregisters from the font and drops the settings and GL objects: an empty text.
    void release();
    // Takes the other text's font and settings; the other is left empty.
    void moveFrom(Text& other);
    bool isValid() const { return impl_ != nullptr; }
    // Binds to the font (nothing for null), making default settings first when there are none.
    // A new font marks the layout dirty.
    void setFont(Font* font);
    // Fresh default settings, then setFont.
    void rebind(Font* font);
    Font* font() const { return font_; }

    // Each marks the layout dirty when the value differs; setText tells whether it did.
    bool setText(std::string_view text);
    void setPtSize(u32 ptSize);
    void setAlign(TextAlign align);
    // Pixels; -1 (all bits set) for no limit.
    void setBreakWidth(u32 breakWidth);
    // A NaN on either side counts as a change.
    void setLineSpacing(float lineSpacing);
    // Cut with "..." instead of breaking lines.
    void setEllipsis(bool on);
    // Linear atlas filtering (for scaled or rotated text).
    void setSmooth(bool on);
    // Takes effect with the next layout; does not cause one.
    void setUppercase(bool on);
    // No new layout: the colour is applied when drawing.
    void setColor(Vec4f color);
    void setColorRgb(Vec3f color);

    Vec4f color() const;
    u32 ptSize() const;
    TextAlign align() const;
    std::string_view text() const;
    // From the last layout: the text holds Arabic or Hebrew.
    bool isRtl() const;

    // Measuring lays out first; without a font everything is 0.
    u32 width();
    // The layout height, or ptSize when that is 0.
    i32 height();
    // (width / scale, height / scale).
    Vec2f scaledSize(float scale);
    // Sets the text and hands over one caret position per displayed code point (also for line
    // breaks made by breaking; none for colour marks). An unchanged string, or a text without a
    // font, leaves `positions` as it was. Later layouts keep building positions.
    void setTextWithPositions(std::string_view text, std::vector<CharPosition>& positions);

    // Lays out, uploads what changed, binds the atlas texture and makes the text program current
    // with the text's colour. None when there is nothing to draw.
    struct DrawSetup {
        ShaderProgram* program = nullptr;
        Texture* texture = nullptr;
    };
    Optional<DrawSetup> prepareDraw();
    // The text's top-left corner at position; layout pixels are divided by scale.
    void draw(Vec2f position, float scale);
    // Turned by angle (radians) about the pivot, given as a fraction of the text's size; the pivot
    // lands on position.
    void drawRotated(Vec2f position, Vec2f pivotFraction, float angle, float scale);

    // Lays out when dirty (measuring and drawing do this themselves).
    void layout();
    // The settings and last layout, none for an empty text (tests and diagnostics).
    const TextImpl* impl() const { return impl_.get(); }

private:
    friend class Font;
    friend class FontLibrary;

    void markDirty();
    // Hooks of the font and the library, which destroy atlases or glyphs the text uses.
    void releaseSlots();
    void releaseSlotsAndInvalidate();
    void relayoutNow();
    void detachFromFont();

    Font* font_ = nullptr;
    uniqptr<TextImpl> impl_;
};
