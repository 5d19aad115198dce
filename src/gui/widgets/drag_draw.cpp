// The drag field's drawing: the value text rebuilt when it changed, the dark pill, the accent
// fill of the range, then the text and the arrows.

#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr Vec4f PillColor{0.25f, 0.25f, 0.25f, 1.0f};
constexpr float PillRadius = 32.0f;
// A disabled field's fill is darkened to this share.
constexpr float DisabledFill = 0.75f;

}  // namespace

void Drag::draw(Painter& painter) {
    if (textDirty_) {
        textDirty_ = false;
        if (text_) text_->setText(valueText());
    }
    if (RendererBackend* backend = rendererBackendOf(*this)) {
        const Vec2f at = painter.currentTransform();
        const float scale = getScale();
        Vec4f fill = fillColor_;
        if (!enabled_) fill = {fill.x * DisabledFill, fill.y * DisabledFill, fill.z * DisabledFill, fill.w};
        backend->drawRoundedRectAt(PillColor, at, dimensions, false, PillRadius, 1.0f / scale);
        backend->drawProgressBarShape(at, dimensions, false, {fill.x, fill.y, fill.z}, {fill.x, fill.y, fill.z, 0.0f},
                                      1.0f / scale,
                                      fillFraction());
    }
    drawChildren(painter);
}

}  // namespace gui
