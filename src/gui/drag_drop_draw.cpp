// The drawings of a running drag: the floating copy's transform, panel and shadow, the source's
// yellow outline and the green outlines of the targets that accept the payload.

#include <vector>

#include "gui/drag_drop.h"
#include "gui/drag_state.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widget_projection.h"
#include "gui/widgets/custom.h"
#include "util/render/renderer.h"

namespace gui {

namespace {

constexpr float CornerRadius = 4.0f;
constexpr float FieldOfView = 0.5f;
constexpr Vec4f Clear{0.0f, 0.0f, 0.0f, 0.0f};

void outline(RendererBackend& backend, Vec4f rect, Vec4f color, float fade) {
    backend.drawRoundedRectBorderedAt(Clear, {rect.x, rect.y}, {rect.z, rect.w}, false, CornerRadius, 2.0f * fade,
                                      color, 1.0f);
}

// The floating copy's panel: dark, its border white while fading in and green over a target.
void drawPreviewBackground(DragState& state, Painter& painter) {
    Custom* preview = state.preview;
    RendererBackend* backend = preview ? rendererBackendOf(*preview) : nullptr;
    Root* root = preview ? preview->root.get() : nullptr;
    if (!backend || !root) return;
    bool overTarget = false;
    forEachDropTargetAt(state, [&overTarget](const DropTargetRecord&) { overTarget = true; }, root->getMousePos());
    const Vec4f border = overTarget ? Vec4f{0.0f, 1.0f, 0.0f, 1.0f} : Vec4f{1.0f, 1.0f, 1.0f, 0.6f * state.fade};
    const Vec2f at = painter.currentTransform();
    backend->drawRoundedRectBorderedAt({0.0f, 0.0f, 0.0f, 0.8f}, at, state.size, false, CornerRadius,
                                       2.0f * state.fade, border, 1.0f);
    state.shadow.setSize(preview->dimensions);
    state.shadow.setColor({0.0f, 0.0f, 0.0f, 0.25f * state.fade});
    state.shadow.setFeather(16.0f * state.fade);
    state.shadow.setRadius(16.0f * state.fade);
    state.shadow.draw(backend->renderer(), Mat4::translation(at + Vec2f{0.0f, 8.0f * state.fade}));
}

void highlightTargets(const Shared<DragState>& state, Root& root) {
    forEachDropTarget(*root.dropTargets(), state->type, [&state](const DropTargetRecord& record) {
        auto* overlay = dynamic_cast<Custom*>(record.overlay);
        if (!overlay) return;
        const Vec4f rect = dropTargetRect(record);
        overlay->setOnDraw(state->watchers, [weak = Weak<DragState>(state), rect, overlay](Painter&) {
            Shared<DragState> s = weak.lock();
            RendererBackend* backend = rendererBackendOf(*overlay);
            if (s && backend) outline(*backend, rect, {0.0f, 1.0f, 0.0f, 0.8f * s->fade}, s->fade);
        });
        overlay->invalidate();
    });
}

}  // namespace

void installDrawings(const Shared<DragState>& state, Widget& source) {
    Custom& preview = *state->preview;
    Weak<DragState> weak = state;
    preview.setOnTransform(state->watchers, [weak](Painter& painter, const RenderTarget&) {
        Shared<DragState> s = weak.lock();
        if (!s) return Mat4::identity();
        return widgetPerspective(painter, s->size, s->previewModel(), FieldOfView);
    });
    preview.setOnDrawBackground(state->watchers, [weak](Painter& painter) {
        if (Shared<DragState> s = weak.lock()) drawPreviewBackground(*s, painter);
    });

    Shared<Custom> overlay = makeChild<Custom>(source);
    state->outline = overlay;
    Custom* overlayPtr = overlay.get();
    overlay->setOnDraw(state->watchers, [weak, overlayPtr](Painter&) {
        Shared<DragState> s = weak.lock();
        Shared<Widget> src = s ? s->source.lock() : nullptr;
        if (!s || !src) {
            overlayPtr->scheduleRemoval();
            return;
        }
        Root* root = overlayPtr->root.get();
        RendererBackend* backend = rendererBackendOf(*overlayPtr);
        if (backend) {
            const Vec2f at = src->getAbsolutePosition();
            outline(*backend, {at.x, at.y, src->dimensions.x, src->dimensions.y}, {1.0f, 1.0f, 0.0f, 0.8f * s->fade},
                    s->fade);
        }
        if (root) highlightTargets(s, *root);
    });
    // The targets are outlined from the start, not only once the source has been drawn.
    if (Root* root = source.root.get()) highlightTargets(state, *root);
}

}  // namespace gui
