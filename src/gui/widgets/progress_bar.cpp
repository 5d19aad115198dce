#include "gui/widgets/progress_bar.h"

#include <algorithm>

#include "gui/painter.h"
#include "gui/render/renderer_backend.h"

namespace gui {

void ProgressBar::setValue(float value) {
    // A NaN counts as empty.
    const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    if (clamped == value_) return;
    value_ = clamped;
    invalidate();
}

void ProgressBar::draw(Painter& painter) {
    if (RendererBackend* backend = rendererBackendOf(*this)) {
        const Vec4f border{color_.x, color_.y, color_.z, borderEnabled_ ? 1.0f : 0.0f};
        // Logical units throughout: the edges fade over one pixel's share of a unit.
        backend->drawProgressBarShape(painter.currentTransform(), dimensions, vertical_, color_, border,
                                      1.0f / getScale(), value_);
    }
    drawChildren(painter);
}

}  // namespace gui
