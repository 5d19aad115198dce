#pragma once
// Scopes for the paired pushes of a draw: each undoes its push when it ends, also when the drawing
// in between throws, so a failing widget leaves the clip stack, the render targets, the
// renderer's matrix and the painter as it found them.

#include "gui/render/clip_stack.h"
#include "gui/render/renderer_backend.h"
#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/state_guard.h"

class Framebuffer;
class Renderer;

namespace gui {

class Painter;
class Widget;

// A clip for the span of the scope. Without a backend (headless) nothing is clipped and the clip
// counts as visible.
class ScissorScope {
public:
    ScissorScope(RendererBackend* backend, const ScissorRequest& request);
    // The widget's rectangle at the position (offset 0, not replacing), its result stored in the
    // widget's clipVisible.
    ScissorScope(RendererBackend* backend, Widget& widget, Vec2f position);
    ~ScissorScope();
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

    bool visible() const { return visible_; }

private:
    RendererBackend* backend_;
    bool visible_ = true;
};

// A render target for the span of the scope.
class RenderTargetScope {
public:
    RenderTargetScope(RendererBackend& backend, Framebuffer& framebuffer, Vec2f offset = {}, bool flipped = false);
    ~RenderTargetScope();
    RenderTargetScope(const RenderTargetScope&) = delete;
    RenderTargetScope& operator=(const RenderTargetScope&) = delete;

private:
    RendererBackend& backend_;
    RendererBackend::TargetGuards guards_;
};

// A matrix on the renderer's transform stack for the span of the scope.
class MatrixScope {
public:
    MatrixScope(Renderer& renderer, const Mat4& matrix);
    ~MatrixScope();
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;

private:
    Renderer& renderer_;
};

// A widget's transform on the painter for the span of the scope.
class PainterScope {
public:
    PainterScope(Painter& painter, Widget& widget);
    ~PainterScope();
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

private:
    Painter& painter_;
};

// Everything around one window's draw: empty stacks to start from, the scissor test on, the
// window's framebuffer as the render target and a clip of the window's logical size for the top
// widget (whose scale applies). Undone in reverse order.
class WindowDrawScope {
public:
    WindowDrawScope(RendererBackend& backend, Framebuffer& framebuffer, Widget& top, Vec2f logicalSize);
    ~WindowDrawScope();
    WindowDrawScope(const WindowDrawScope&) = delete;
    WindowDrawScope& operator=(const WindowDrawScope&) = delete;

private:
    static RendererBackend& started(RendererBackend& backend);

    RendererBackend& backend_;
    StateGuard scissorTest_;
    RenderTargetScope target_;
    ScissorScope clip_;
};

}  // namespace gui
