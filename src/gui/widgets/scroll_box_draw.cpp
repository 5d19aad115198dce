// The scroll box's drawing: its content and scrollbars clipped to the box, then the fades along
// the edges beyond which content is hidden.

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/scroll_box_state.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

namespace {

// The fades start at these eased positions, so a view resting at an end shows none there.
constexpr float FadeFrom = 0.01f;
constexpr float FadeUntil = 0.99f;

void drawFade(Renderer& renderer, const Shared<Texture>& texture, Vec2f position, Vec2f size) {
    if (texture) renderer.drawTexture(*texture, position, size);
}

}  // namespace

void ScrollBox::draw(Painter& painter) {
    const Vec2f o = painter.currentTransform();
    RendererBackend* backend = rendererBackendOf(*this);
    ScissorScope clip(backend, *this, o);
    if (!clip.visible()) return;
    Widget::draw(painter);
    if (!backend) return;

    const P& s = *p_;
    Renderer& renderer = backend->renderer();
    const float w = dimensions.x;
    const float h = dimensions.y;
    if (isScrollbarYVisible()) {
        const float c = s.vertical.current;
        if (c > FadeFrom && s.showTopGradient) drawFade(renderer, s.gradients[GradientTop], {o.x, o.y - 1.0f}, {w, GradientSize});
        if (c < FadeUntil)
            drawFade(renderer, s.gradients[GradientBottom], {o.x, o.y + h - GradientSize + 0.1f}, {w, GradientSize});
    }
    if (isScrollbarXVisible()) {
        const float c = s.horizontal.current;
        if (c > FadeFrom && s.showLeftGradient) drawFade(renderer, s.gradients[GradientLeft], {o.x - 1.0f, o.y}, {GradientSize, h});
        if (c < FadeUntil)
            drawFade(renderer, s.gradients[GradientRight], {o.x + w - GradientSize + 0.1f, o.y}, {GradientSize, h});
    }
}

}  // namespace gui
