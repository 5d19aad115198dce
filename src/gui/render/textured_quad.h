#pragma once
// The unit quad with texture coordinates of the caller's choice (a part of a texture, a sprite
// cell, a region of a framebuffer), drawn with whatever program is current. The renderer's own
// quad always shows the whole texture.

#include <array>

#include "util/math/generic_vec.h"
#include "util/render/vertex_array.h"

namespace gui {

// The texture rectangle shown on the quad: left, top, right, bottom in texture coordinates. The
// quad's corner (0, 0) shows (left, top) and (1, 1) shows (right, bottom).
struct TexRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;

    friend bool operator==(const TexRect&, const TexRect&) = default;
};

// The six coordinate pairs in the renderer's vertex order: (left, top), (left, bottom),
// (right, bottom), (left, top), (right, bottom), (right, top).
std::array<Vec2f, 6> quadTexCoords(const TexRect& rect);

class TexturedQuad {
public:
    // Uploads the coordinates and draws two triangles; the caller has made a program current and
    // set its transform. Needs the renderer's context.
    void draw(const TexRect& rect);

private:
    VertexArray array_;
    VertexBuffer positions_;
    VertexBuffer texCoords_;
    // What the coordinate buffer holds; uploaded again only when another part is asked for.
    TexRect uploaded_;
    bool hasUpload_ = false;
};

}  // namespace gui
