// The window's drawing: the dimming behind a modal window, the blur behind the frame, the frame
// with its border, then the title rows and the content, all fading in with the appear animation.

#include <algorithm>

#include "gui/draw_backend.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_state.h"

namespace gui {

namespace {

constexpr Vec4f ActiveBorder{1.0f, 0.878f, 0.04f, 1.0f};
constexpr Vec4f InactiveBorder{0.4f, 0.4f, 0.4f, 1.0f};
constexpr Vec4f ModalDim{0.2f, 0.15f, 0.1f, 0.4f};

}  // namespace

void Window::draw(Painter& painter) {
    State& s = *state_;
    // A native window's content is drawn by its own physical window.
    if (s.native) return;
    Root* r = root.get();
    DrawBackend* backend = r ? r->drawBackend() : nullptr;
    const float t = painter.tickProgress;
    const float a = (1.0f - t) * s.appearPrevious + t * s.appear;

    if (s.modal && backend) {
        Widget* top = getTopWidget();
        const Vec2f topSize = top ? top->dimensions : Vec2f{};
        backend->blurBackground({0.0f, 0.0f}, topSize, static_cast<float>(static_cast<int>(1.0f + 7.0f * s.appear)),
                                *this);
        backend->fillRect({ModalDim.x, ModalDim.y, ModalDim.z, ModalDim.w * s.appear}, {0.0f, 0.0f}, topSize);
    }

    const Vec2f origin = painter.currentTransform();
    Vec2f framePosition = origin - Vec2f{Border, Border};
    Vec2f frameSize = dimensions + Vec2f{2.0f * Border, 2.0f * Border};
    if (s.titleBar) {
        framePosition.y -= TitleHeight;
        frameSize.y += TitleHeight;
    }

    if (s.content) s.content->setOpacity(a);
    if (backend && a > 0.5f && s.blurBackground) {
        const float radius = static_cast<float>(static_cast<int>(static_cast<int>(1.0f + 62.0f * (a - 0.5f)) * a));
        backend->blurBackground(framePosition, frameSize, radius, *this);
    }

    Vec4f fill = s.frameColour;
    if (r && r->powersave()) fill.w = std::max(0.9f, fill.w);
    fill.w *= a;
    Vec4f border = r && r->getActiveWindow() == this ? ActiveBorder : InactiveBorder;
    border.w = a * a;
    if (RendererBackend* renderer = rendererBackendOf(*this)) {
        renderer->drawRoundedRectBorderedAt(fill, framePosition, frameSize, false, 12.0f, 2.0f, border, 1.0f);
    } else if (backend) {
        backend->fillRoundedRect(fill, framePosition, frameSize, 12.0f);
    }

    Widget::draw(painter);
}

}  // namespace gui
