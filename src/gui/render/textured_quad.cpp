#include "gui/render/textured_quad.h"

#include "util/render/gl_enums.h"

namespace gui {

std::array<Vec2f, 6> quadTexCoords(const TexRect& r) {
    return {Vec2f{r.left, r.top},    Vec2f{r.left, r.bottom},  Vec2f{r.right, r.bottom},
            Vec2f{r.left, r.top},    Vec2f{r.right, r.bottom}, Vec2f{r.right, r.top}};
}

void TexturedQuad::draw(const TexRect& rect) {
    const bool first = array_.id() == 0;
    array_.bind();
    if (first) {
        array_.enableAttributes(0, 1);
        const std::array<Vec2f, 6> corners = quadTexCoords({0.0f, 0.0f, 1.0f, 1.0f});
        positions_.bind();
        positions_.setData(sizeof corners, corners.data());
        positions_.setAttribute(0, 2);
    }
    if (!hasUpload_ || !(uploaded_ == rect)) {
        const std::array<Vec2f, 6> coords = quadTexCoords(rect);
        texCoords_.bind();
        texCoords_.setData(sizeof coords, coords.data());
        texCoords_.setAttribute(1, 2);
        uploaded_ = rect;
        hasUpload_ = true;
    }
    positions_.draw(gl::Triangles);
}

}  // namespace gui
