#pragma once
// Where an image widget puts its picture, as plain arithmetic: the picture's aspect ratio, its
// drawn rectangle for a fill mode, and the part of the texture shown.

#include "gui/layout_enums.h"
#include "gui/render/textured_quad.h"
#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"

namespace gui {

// A grid of cells of a sprite sheet and the one shown; unused while both counts are 0.
struct SpriteCell {
    u32 column = 0;
    u32 row = 0;
    u32 columns = 0;
    u32 rows = 0;

    bool isSet() const { return columns != 0 || rows != 0; }
    friend bool operator==(const SpriteCell&, const SpriteCell&) = default;
};

struct ImageSourceSize {
    // Pixels of the texture, or of the framebuffer when there is no texture; (0, 0) for neither.
    GenericVec::Vec2<u32> pixels{};
    bool isTexture = false;
};

// Width over height of what is shown: the texture's part (uvRect: u, v, width, height) divided by
// the cell grid's columns / rows, or the framebuffer's; 0 when there is neither.
float imageAspectRatio(const ImageSourceSize& source, Vec4f uvRect, const SpriteCell& cell);

struct ImageGeometry {
    Vec2f position{};
    Vec2f size{};
    Mat4 quadMatrix;
};

// The drawn rectangle for a widget of `dimensions` at `origin`, the picture's size relative to the
// fill's (scale) and its aspect ratio. Contain fits the whole picture inside, centred; cover fills
// the widget, centred and overflowing on one axis; stretch fills it regardless of the aspect.
// Rotated keeps the rectangle and turns the picture a quarter turn inside it.
ImageGeometry computeImageGeometry(ImageFill fill, Vec2f dimensions, Vec2f origin, float scale, float aspect,
                                   bool rotated);

// The texture coordinates shown: the sprite cell when one is set, else uvRect.
TexRect imageTexRect(Vec4f uvRect, const SpriteCell& cell);

}  // namespace gui
