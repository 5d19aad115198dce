#pragma once
// Glyph and text coverage from FreeType: icon-font glyphs fitted into a box, and short texts
// (logo, badge) set on one line.

#include <memory>
#include <string>
#include <string_view>

#include "raster.h"

namespace icons {

class FontFace {
public:
    // Throws std::runtime_error when the file is not a font FreeType can open.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool hasGlyph(char32_t codePoint) const;

    // The glyph drawn into a box of the given size. `fitOutline` scales the glyph's own outline
    // to fill the box; otherwise its design square (advance by ascender - descender) fills it, so
    // that glyphs keep the sizes the font gives them relative to one another.
    Mask glyph(char32_t codePoint, int width, int height, bool fitOutline) const;

    // The text on one line, its cap height scaled to `capHeight` pixels; the mask is as wide as
    // the ink and `capHeight` tall (descenders are cut: the texts drawn are capitals and words
    // without them).
    Mask text(std::string_view utf8, float capHeight) const;

private:
    struct Library;
    std::unique_ptr<Library> library_;
};

}  // namespace icons
