// The context menu's drawing: a frosted, rounded panel that unfolds vertically from the
// preselected row (or from its top edge) while the opening animation runs.

#include "gui/menus/context_menu.h"
#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/math/mat4.h"
#include "util/render/renderer.h"

namespace gui {

namespace {

constexpr u32 BlurRadius = 48;
constexpr float FrameInset = 8.0f;
constexpr float CornerRadius = 12.0f;
constexpr float BorderWidth = 2.0f;
constexpr Vec4f BorderColor{1.0f, 1.0f, 1.0f, 0.5f};

}  // namespace

void ContextMenu::draw(Painter& painter) {
    if (alignPending_) {
        alignSelectedEntry();
        // The painter still holds the position before the alignment: show the right place from
        // the next frame on.
        invalidate();
    }
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) {
        drawChildren(painter);
        return;
    }
    Renderer& renderer = backend->renderer();
    const Vec2f p = painter.currentTransform();
    const Vec2f pivot{p.x, p.y - verticalOffset_};

    Mat4 unfold = renderer.currentMatrix();
    Mat4::translate(unfold, pivot);
    Mat4::scale(unfold, Vec2f{1.0f, openProgress_});
    Mat4::translate(unfold, Vec2f{-pivot.x, -pivot.y});
    MatrixScope matrix(renderer, unfold);

    Root* r = root.get();
    const bool blur = r && !r->powersave();
    if (blur) {
        backend->blurBackground(BlurRequest{p.x - 5.0f, p.y - 5.0f, dimensions.x + 10.0f,
                                            (dimensions.y + 10.0f) * openProgress_, BlurRadius, this});
    }
    const float alpha = blur ? 0.4f : 0.9f;
    backend->drawRoundedRectBorderedAt({backgroundColor_.x, backgroundColor_.y, backgroundColor_.z, alpha},
                                       {p.x - FrameInset, p.y - FrameInset},
                                       {dimensions.x + 2.0f * FrameInset, dimensions.y + 2.0f * FrameInset}, false,
                                       CornerRadius, BorderWidth, BorderColor, 1.0f);

    // No clipping while the menu unfolds: the clip would not follow the scaled drawing.
    StateGuard scissor = renderer.pushScissorTest(openProgress_ > 0.99f);
    drawChildren(painter);
}

}  // namespace gui
