#include "gui/render/draw_scopes.h"

#include "gui/painter.h"
#include "gui/widget.h"
#include "util/render/renderer.h"

namespace gui {

ScissorScope::ScissorScope(RendererBackend* backend, const ScissorRequest& request) : backend_(backend) {
    if (backend_) {
        visible_ = backend_->pushScissor(request);
    } else if (request.visibleOut) {
        *request.visibleOut = true;
    }
}

ScissorScope::ScissorScope(RendererBackend* backend, Widget& widget, Vec2f position)
    : ScissorScope(backend, ScissorRequest{&widget, position.x, position.y, widget.dimensions.x,
                                           widget.dimensions.y, {}, false, &widget.clipVisible}) {}

// The depth checks keep a destructor from raising should a stack have been emptied under it.
ScissorScope::~ScissorScope() {
    if (backend_ && backend_->clips().depth() > 0) backend_->popScissor();
}

RenderTargetScope::RenderTargetScope(RendererBackend& backend, Framebuffer& framebuffer, Vec2f offset, bool flipped)
    : backend_(backend), guards_(backend.pushRenderTarget(framebuffer, offset, flipped)) {}

RenderTargetScope::~RenderTargetScope() {
    if (backend_.renderTargetDepth() > 0) backend_.popRenderTarget();
    guards_.framebuffer.end();
    guards_.viewport.end();
}

MatrixScope::MatrixScope(Renderer& renderer, const Mat4& matrix) : renderer_(renderer) { renderer_.pushMatrix(matrix); }

MatrixScope::~MatrixScope() { renderer_.popMatrix(); }

PainterScope::PainterScope(Painter& painter, Widget& widget) : painter_(painter) { painter_.pushTransform(widget); }

PainterScope::~PainterScope() { painter_.popTransform(); }

RendererBackend& WindowDrawScope::started(RendererBackend& backend) {
    backend.beginWindow();
    return backend;
}

WindowDrawScope::WindowDrawScope(RendererBackend& backend, Framebuffer& framebuffer, Widget& top, Vec2f logicalSize)
    : backend_(started(backend)),
      scissorTest_(backend.renderer().pushScissorTest(true)),
      target_(backend, framebuffer),
      clip_(&backend, ScissorRequest{&top, 0.0f, 0.0f, logicalSize.x, logicalSize.y}) {}

WindowDrawScope::~WindowDrawScope() = default;

}  // namespace gui
