#pragma once
// The toolkit's drawing on the OpenGL renderer: the DrawBackend that the program sets on the
// root, and everything widgets draw with beyond it.
// - the clip stack, applied as the GL scissor of the current render target;
// - the render-target stack with its projections;
// - the GUI shader programs and the shapes drawn with them (rounded rectangles with or without a
//   border, rounded pictures, progress bars);
// - the frosted-glass blur of what lies behind a widget, with its buffer cache.
// Widgets reach it through rendererBackendOf; a root without it (headless runs) draws nothing.
// GUI thread only. Pushes are paired with pops by the scopes of draw_scopes.h, so that a draw
// that throws leaves every stack as it found it.

#include "gui/draw_backend.h"
#include "gui/render/blur_cache.h"
#include "gui/render/blur_plan.h"
#include "gui/render/clip_stack.h"
#include "gui/render/gui_shaders.h"
#include "gui/render/render_target.h"
#include "gui/render/textured_quad.h"
#include "util/math/mat4.h"
#include "util/render/state_guard.h"

class Framebuffer;
class Renderer;
class Texture;

namespace gui {

class Root;
class Widget;

class RendererBackend final : public DrawBackend {
public:
    // Loads the GUI programs (raises "Cannot load GUI shader {}"). The renderer and the root
    // outlive the backend; the caller sets it on the root.
    RendererBackend(Renderer& renderer, Root& root);
    ~RendererBackend() override;
    RendererBackend(const RendererBackend&) = delete;
    RendererBackend& operator=(const RendererBackend&) = delete;

    Renderer& renderer() const { return renderer_; }
    Root& root() const { return root_; }
    const GuiShaders& shaders() const { return shaders_; }

    // ---- DrawBackend ----
    void fillRect(Vec4f color, Vec2f position, Vec2f size) override;
    void fillRoundedRect(Vec4f color, Vec2f position, Vec2f size, float radius) override;
    void blurBackground(Vec2f position, Vec2f size, float radius, const Widget& owner) override;
    void outlineRect(Vec4f color, Vec2f position, Vec2f size, float thickness, bool additive) override;

    // Starts a window's draw from empty stacks (whatever an earlier draw left is dropped with a
    // warning) and reloads the plain rounded-rectangle program when the root's powersave flag
    // changed since the last window.
    void beginWindow();

    // ---- clips ----

    // Pushes the clip at the widget's scale (1 without a widget). True, with the GL scissor set,
    // when it is not empty; false leaves the GL scissor as it was and the caller skips its
    // drawing, but pops all the same. The result also goes through visibleOut.
    bool pushScissor(const ScissorRequest& request);
    // The current clip's enclosing one becomes the GL scissor again.
    void popScissor();
    // One entry as the GL scissor of the current render target; nothing without a target.
    void applyScissor(const ScissorEntry& entry);
    const ClipStack& clips() const { return clips_; }
    // The clip of a surface of its own (a buffer, an offscreen image) whose top-left corner lies
    // at targetOffset: not cut by the clips of other surfaces, and offset to that corner.
    ScissorRequest surfaceClip(Widget& widget, Vec2f position, Vec2f size, Vec2f targetOffset) const;

    // ---- render targets ----

    struct TargetGuards {
        StateGuard viewport;
        StateGuard framebuffer;
    };
    // Makes the framebuffer the current target: its top-left corner at the logical offset, its
    // projection at the root's scale pushed on the renderer's matrix stack, the viewport and the
    // binding pushed (their guards come back). Raises at 64 nested targets, changing nothing.
    [[nodiscard]] TargetGuards pushRenderTarget(Framebuffer& framebuffer, Vec2f offset = {}, bool flipped = false);
    // Pops the entry and its projection and applies the current clip to the target below; the
    // caller then ends the guards.
    void popRenderTarget();
    // Null when none is pushed.
    const RenderTarget* getRenderTarget() const { return targets_.top(); }
    u32 renderTargetDepth() const { return targets_.depth(); }

    // ---- blur ----

    // Blurs the region of the current render target in place (nothing in powersave, without a
    // target, or when planBlur finds nothing to do).
    void blurBackground(const BlurRequest& request);
    BlurCache& blurCache() { return blurCache_; }

    // ---- shapes (the caller's framebuffer, clip and blending in place) ----

    // The transform places the unit quad; size is in logical units. Scale s = 1 when unscaled,
    // else the root's; "DIMENSIONS" and "RADIUS" are in pixels (× s), the pixel size is not scaled.
    void drawRoundedRect(Vec4f color, const Mat4& transform, Vec2f size, bool unscaled, float radius,
                         float pixelSize);
    void drawRoundedRectAt(Vec4f color, Vec2f position, Vec2f size, bool unscaled, float radius, float pixelSize);
    void drawRoundedRectBordered(Vec4f color, const Mat4& transform, Vec2f size, bool unscaled, float radius,
                                 float borderWidth, Vec4f borderColor, float pixelSize);
    void drawRoundedRectBorderedAt(Vec4f color, Vec2f position, Vec2f size, bool unscaled, float radius,
                                   float borderWidth, Vec4f borderColor, float pixelSize);
    // The whole texture multiplied by the tint, with rounded corners.
    void drawRoundedImage(const Texture& texture, Vec4f tint, Vec2f position, Vec2f size, bool unscaled,
                          float radius, float pixelSize);
    // No UI scale: sizes in logical units, the pixel size in the same units.
    void drawProgressBarShape(Vec2f position, Vec2f size, bool vertical, Vec3f fill, Vec4f border, float pixelSize,
                              float value);

    // The unit quad placed by the model with the given part of the bound texture, through the
    // program (made current here).
    void drawTexturedQuad(const ShaderProgram& program, const Mat4& model, const TexRect& texRect);

private:
    void drawRoundedRectWith(Vec4f color, const Mat4& transform, Vec2f size, bool unscaled, float radius,
                             float borderWidth, Vec4f borderColor, float pixelSize);
    float scale() const;

    Renderer& renderer_;
    Root& root_;
    GuiShaders shaders_;
    bool shadersPowersave_ = false;
    ClipStack clips_;
    RenderTargetStack targets_;
    BlurCache blurCache_;
    TexturedQuad quad_;
};

// The renderer backend of the widget's root; null for a detached widget or a headless root.
RendererBackend* rendererBackendOf(const Widget& widget);

}  // namespace gui
