// The bubble's panel and arrow. The panel's border band grows around the panel while the bubble
// pops in (10 units down to 2); the arrow's border triangle grows with it.

#include <array>

#include "gui/draw_backend.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/bubble.h"
#include "gui/widgets/flow.h"
#include "util/math/mat4.h"
#include "util/render/polyline.h"

namespace gui {

namespace {

constexpr float kPanelRadius = 8.0f;
constexpr float kBlurRadius = 48.0f;
constexpr float kFillAlphaBlurred = 0.6f;
// How far the arrow border reaches above the tip per unit of border width.
constexpr float kArrowTipReach = 2.54f;

}  // namespace

void Bubble::draw(Painter& painter) {
    Root* r = root.get();
    DrawBackend* backend = r ? r->drawBackend() : nullptr;
    if (backend && params_.anchor.lock()) drawShapes(painter.currentTransform());
    Widget::draw(painter);
}

void Bubble::drawShapes(Vec2f transform) {
    DrawBackend& backend = *root->drawBackend();
    const float s = popIn_.first;
    const float a = popIn_.second;
    const Vec4f fill{0.0f, 0.0f, 0.0f, params_.blur ? kFillAlphaBlurred : 1.0f};
    const Vec4f border{accent_.x, accent_.y, accent_.z, a};
    const bool left = extendsLeft();
    const Vec2f size = dimensions;
    const Vec2f origin = left ? transform : transform - Vec2f{10.0f, 0.0f};
    const Vec2f tip = left ? Vec2f{transform.x + size.x - 5.0f, transform.y - 10.0f}
                           : Vec2f{transform.x - 5.0f, transform.y - 10.0f};
    const float k = left ? -1.0f : 1.0f;

    RendererBackend* renderer = rendererBackendOf(*this);
    const float featherWidth = 1.0f / getScale();
    if (params_.arrow && renderer) {
        if (!arrowBorder_) arrowBorder_ = std::make_unique<Polyline>();
        if (!arrowFill_) arrowFill_ = std::make_unique<Polyline>();
        const std::array<Vec2f, 3> borderPoints{tip + Vec2f{-k * s, -kArrowTipReach * s},
                                                tip + Vec2f{k * (10.0f + kArrowTipReach * s), s + 12.0f},
                                                tip + Vec2f{-k * s, s + 12.0f}};
        const std::array<Vec2f, 3> fillPoints{tip, tip + Vec2f{10.0f * k, 12.0f}, tip + Vec2f{0.0f, 12.0f}};
        arrowBorder_->setColor(border);
        arrowBorder_->setTriangles(borderPoints);
        arrowFill_->setColor(fill);
        arrowFill_->setTriangles(fillPoints);
    }

    if (params_.blur) backend.blurBackground(origin, size, kBlurRadius, *this);
    if (params_.arrow && renderer) arrowBorder_->draw(renderer->renderer(), Mat4::identityMatrix, featherWidth);
    if (renderer) {
        // Band and fill in one shape: the band lies outside the panel, s wide.
        renderer->drawRoundedRectBorderedAt(fill, origin - Vec2f{s, s}, size + Vec2f{2.0f * s, 2.0f * s}, false,
                                            kPanelRadius + s, s, border, 1.0f);
    } else {
        backend.fillRoundedRect(border, origin - Vec2f{s, s}, size + Vec2f{2.0f * s, 2.0f * s}, kPanelRadius + s);
        backend.fillRoundedRect(fill, origin, size, kPanelRadius);
    }
    if (params_.arrow && renderer) arrowFill_->draw(renderer->renderer(), Mat4::identityMatrix, featherWidth);
}

}  // namespace gui
