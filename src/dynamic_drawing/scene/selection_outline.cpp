#include "dynamic_drawing/scene/selection_outline.h"

#include "dynamic_drawing/objects/render_context.h"
#include "dynamic_drawing/scene/view_3d.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "visual/drawing_programs.h"
#include "visual/drawing_shaders.h"

namespace dynamic_drawing {

namespace {
constexpr i32 kOutlineRgba = 4;
constexpr i32 kOutlineNearest = 0;
constexpr i32 kOutlineLinear = 2;
}  // namespace

void SelectionOutlinePass::prepare() {
    if (used) return;
    mask.resize(size, kOutlineRgba, kOutlineNearest, false, false);
    mask.clear(true, true, {0, 0, 0, 0});
    // The border keeps its alpha: the blit that adds it reads the coverage from there.
    border.resize(size, kOutlineRgba, kOutlineLinear, false, false);
    border.clear(true, false, {0, 0, 0, 0});
    framebufferGuard = renderer.pushFramebuffer(&mask);
    viewportGuard = renderer.pushViewport(0, 0, static_cast<i32>(size.x), static_cast<i32>(size.y));
    blendGuard = renderer.pushBlendPremultiplied();
    used = true;
}

void View3D::drawSelectionOutline(RenderContext& context) {
    if (!context.sceneFramebuffer) return;
    Renderer& renderer = context.renderer;
    if (!outlineMask) outlineMask = std::make_unique<Framebuffer>(renderer);
    if (!outlineBorder) outlineBorder = std::make_unique<Framebuffer>(renderer);
    Framebuffer& scene = *context.sceneFramebuffer;
    SelectionOutlinePass pass(renderer, scene.size(), *outlineMask, *outlineBorder);
    drawSelection.emit(&pass, &context);
    if (!pass.used) return;
    pass.blendGuard.end();
    pass.viewportGuard.end();
    pass.framebufferGuard.end();

    const GenericVec::Vec2<i32> size{static_cast<i32>(pass.size.x), static_cast<i32>(pass.size.y)};
    // The border programs place the blit's quad inside the 2-D transform: make it the identity.
    renderer.pushMatrix(Mat4::identity());
    {
        StateGuard replace = renderer.pushBlendReplace();
        renderer.blitFramebuffer(*outlineMask, outlineBorder.get(), size, false,
                                 &context.shaders.selectionBorderPass().program);
    }
    renderer.blitFramebuffer(*outlineMask, &scene, size, true);
    StateGuard additive = renderer.pushBlendAdditive();
    OpacityProgram& program = context.shaders.selectionBorderBlit();
    program.program.use();
    program.program.setUniformFloat(program.opacity, pass.opacity);
    renderer.blitFramebuffer(*outlineBorder, &scene, size, true, &program.program);
    renderer.popMatrix();
}

}  // namespace dynamic_drawing
