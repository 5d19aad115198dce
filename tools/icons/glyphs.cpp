#include "glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace icons {

struct FontFace::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

struct Box {
    float left, bottom, right, top;
};

// Loads the glyph in font units, unhinted.
FT_Outline* loadOutline(FT_Face face, char32_t codePoint) {
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0) return nullptr;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return nullptr;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
    return &face->glyph->outline;
}

// Renders the outline, already in 26.6 pixel units with y up from the mask's bottom edge, adding
// its coverage to the mask.
void renderOutline(FT_Library library, FT_Outline* outline, Mask& mask) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(mask.width) * mask.height, 0);
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(mask.height);
    bitmap.width = static_cast<unsigned>(mask.width);
    bitmap.pitch = mask.width;
    bitmap.buffer = buffer.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(library, outline, &bitmap) != 0) throw std::runtime_error("FreeType could not render a glyph");
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        mask.values[i] = std::min(1.0f, mask.values[i] + static_cast<float>(buffer[i]) / 255.0f);
    }
}

// Maps font units to 26.6 pixels: x' = x * scale + dx, y' = y * scale + dy.
void transform(FT_Outline* outline, float scale, float dx, float dy) {
    const FT_Fixed fixedScale = static_cast<FT_Fixed>(std::lround(scale * 64.0f * 65536.0f));
    FT_Matrix matrix{fixedScale, 0, 0, fixedScale};
    FT_Outline_Transform(outline, &matrix);
    FT_Outline_Translate(outline, static_cast<FT_Pos>(std::lround(dx * 64.0f)), static_cast<FT_Pos>(std::lround(dy * 64.0f)));
}

}  // namespace

FontFace::FontFace(const std::string& path) : library_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&library_->library) != 0) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(library_->library, path.c_str(), 0, &library_->face) != 0)
        throw std::runtime_error("cannot open the font " + path);
}

FontFace::~FontFace() = default;

bool FontFace::hasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(library_->face, codePoint) != 0; }

Mask FontFace::glyph(char32_t codePoint, int width, int height, bool fitOutline) const {
    FT_Face face = library_->face;
    FT_Outline* outline = loadOutline(face, codePoint);
    if (!outline) throw std::runtime_error("the font has no glyph for a code point of the table");
    Box design{0.0f, static_cast<float>(face->descender), static_cast<float>(face->glyph->advance.x),
               static_cast<float>(face->ascender)};
    if (fitOutline) {
        FT_BBox box;
        FT_Outline_Get_CBox(outline, &box);
        design = {static_cast<float>(box.xMin), static_cast<float>(box.yMin), static_cast<float>(box.xMax),
                  static_cast<float>(box.yMax)};
    }
    const float designWidth = std::max(1.0f, design.right - design.left);
    const float designHeight = std::max(1.0f, design.top - design.bottom);
    const float scale = std::min(width / designWidth, height / designHeight);
    const float dx = (width - designWidth * scale) * 0.5f - design.left * scale;
    const float dy = (height - designHeight * scale) * 0.5f - design.bottom * scale;
    transform(outline, scale, dx, dy);
    Mask mask(width, height);
    renderOutline(library_->library, outline, mask);
    return mask;
}

Mask FontFace::text(std::string_view utf8, float capHeight) const {
    FT_Face face = library_->face;
    // Cap height from the letter H; the texts are ASCII.
    FT_Outline* h = loadOutline(face, U'H');
    FT_BBox capBox{};
    if (h) FT_Outline_Get_CBox(h, &capBox);
    const float capUnits = h ? static_cast<float>(capBox.yMax) : static_cast<float>(face->ascender) * 0.7f;
    const float scale = capHeight / capUnits;

    struct Placed {
        char32_t codePoint;
        float pen;
    };
    std::vector<Placed> placed;
    float pen = 0.0f;
    float inkLeft = std::numeric_limits<float>::max();
    float inkRight = 0.0f;
    for (unsigned char c : utf8) {
        FT_Outline* outline = loadOutline(face, c);
        if (!outline) {
            pen += static_cast<float>(face->units_per_EM) * 0.3f * scale;
            continue;
        }
        FT_BBox box;
        FT_Outline_Get_CBox(outline, &box);
        inkLeft = std::min(inkLeft, pen + static_cast<float>(box.xMin) * scale);
        inkRight = std::max(inkRight, pen + static_cast<float>(box.xMax) * scale);
        placed.push_back({c, pen});
        pen += static_cast<float>(face->glyph->advance.x) * scale;
    }
    if (placed.empty()) return Mask(1, std::max(1, static_cast<int>(std::ceil(capHeight))));
    const int width = std::max(1, static_cast<int>(std::ceil(inkRight - inkLeft)) + 1);
    const int height = std::max(1, static_cast<int>(std::ceil(capHeight)));
    Mask mask(width, height);
    for (const Placed& p : placed) {
        FT_Outline* outline = loadOutline(face, p.codePoint);
        transform(outline, scale, p.pen - inkLeft, 0.0f);
        renderOutline(library_->library, outline, mask);
    }
    return mask;
}

}  // namespace icons
