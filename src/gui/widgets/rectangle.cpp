#include "gui/widgets/rectangle.h"

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "util/math/mat4.h"
#include "util/render/renderer.h"

namespace gui {

void Rectangle::setColor(Vec4f color) {
    if (color == color_) return;
    color_ = color;
    invalidate();
}

void Rectangle::setColorRgb(Vec3f color) {
    color_ = {color.x, color.y, color.z, 1.0f};
    invalidate();
}

void Rectangle::setBorderRadius(u8 radius) {
    radius_ = radius;
    rounded_ = radius != 0;
}

void Rectangle::draw(Painter& painter) {
    const Vec2f origin = painter.currentTransform();
    RendererBackend* backend = rendererBackendOf(*this);
    ScissorScope clip(backend, *this, origin);
    if (!clip.visible()) return;
    if (backend) {
        const Mat4 transform = Mat4::translateScale(origin, dimensions);
        if (translucent)
            backend->blurBackground(BlurRequest{origin.x, origin.y, dimensions.x, dimensions.y, 32, this});
        if (rounded_)
            backend->drawRoundedRect(color_, transform, dimensions, false, radius_, 1.0f / getScale());
        else
            backend->renderer().drawQuadMatrix(color_, transform);
    }
    drawChildren(painter);
}

}  // namespace gui
