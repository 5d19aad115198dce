// Drawing of the buffered widget: rendering the subtree into its buffer when due, and showing the
// buffer's picture.

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/widgets/buffered_state.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"

namespace gui {

namespace {

// A rounded background sits half a unit inside the edges, so its smoothed rim is not cut.
void drawRoundedBackground(RendererBackend& backend, Vec4f color, Vec2f origin, Vec2f size) {
    backend.drawRoundedRectAt(color, origin + Vec2f{0.5f, 0.5f}, size - Vec2f{1.0f, 1.0f}, false, Buffered::Radius,
                              1.0f);
}

}  // namespace

void Buffered::draw(Painter& painter) {
    State& s = *state_;
    const Vec2f origin = painter.currentTransform();
    RendererBackend* backend = rendererBackendOf(*this);
    if (!s.framebuffer || !backend) {
        if (backend && backgroundColor.w > 0.0f) {
            if (s.rounded)
                drawRoundedBackground(*backend, backgroundColor, origin, dimensions);
            else
                backend->fillRect(backgroundColor, origin, dimensions);
        }
        drawChildren(painter);
        return;
    }
    if (!s.framebuffer->isCreated()) return;
    if (s.dirty) {
        s.dirty = false;
        renderBuffer(painter, origin);
    }
    drawBufferedPicture(origin);
}

void Buffered::renderBuffer(Painter& painter, Vec2f origin) {
    State& s = *state_;
    RendererBackend& backend = *rendererBackendOf(*this);
    Renderer& renderer = backend.renderer();
    ++s.renders;
    // The buffer's top-left corner is the widget's: its subtree lands at the buffer's origin. The
    // clip covers the whole buffer whatever encloses the widget now, since the picture is shown
    // again later, maybe scrolled into full view.
    RenderTargetScope target(backend, *s.framebuffer, origin);
    ScissorScope clip(&backend, backend.surfaceClip(*this, origin, dimensions, origin));
    if (!clip.visible()) return;
    const Vec4f background = backgroundColor;
    if (s.rounded) {
        // The corners stay empty. A buffer with alpha is composited premultiplied, so its empty
        // pixels must be black as well, or they would add the colour where nothing was drawn.
        renderer.clear(s.transparent ? Vec4f{} : Vec4f{background.x, background.y, background.z, 0.0f});
        if (background.w > 0.0f) drawRoundedBackground(backend, background, origin, dimensions);
    } else {
        renderer.clear(background);
    }
    drawChildren(painter);
}

void Buffered::drawBufferedPicture(Vec2f origin) {
    State& s = *state_;
    RendererBackend& backend = *rendererBackendOf(*this);
    Renderer& renderer = backend.renderer();
    const float scale = getScale();
    const Vec2f size{static_cast<float>(s.framebuffer->width()) / scale,
                     static_cast<float>(s.framebuffer->height()) / scale};
    s.framebuffer->bindTexture(0, true);
    StateGuard blend;
    if (s.transparent) blend = renderer.pushBlendPremultiplied();
    const float o = s.opacity;
    const Vec4f color = s.transparent ? Vec4f{o, o, o, o} : Vec4f{1.0f, 1.0f, 1.0f, o};
    // The buffer's first row is its bottom: the quad is turned upside down to show it upright.
    renderer.drawBoundTextureTintedMatrix(color, Mat4::translateScale({origin.x, origin.y + size.y}, {size.x, -size.y}));
}

}  // namespace gui
