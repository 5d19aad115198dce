#include "dynamic_drawing/scene/view_aids_renderer.h"

#include <array>

#include "dynamic_drawing/objects/render_context.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/screen_projection.h"
#include "dynamic_drawing/scene/view_aids.h"
#include "util/render/framebuffer.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"
#include "visual/asset_manager.h"
#include "visual/camera_pose.h"
#include "visual/drawing_programs.h"
#include "visual/drawing_shaders.h"

namespace dynamic_drawing {

namespace {

constexpr float kSkyRadius = 160.0f;
constexpr float kCameraModelScale = 0.5f;
constexpr u32 kGizmoSize = 128;
constexpr float kGizmoFov = 0.12566371f;

void fillPositions(VertexArray& array, VertexBuffer& buffer, const Vec3f* points, std::size_t count) {
    array.bind();
    array.enableAttribute(0);
    buffer.bind();
    buffer.setData(static_cast<u32>(count * sizeof(Vec3f)), points);
    buffer.setAttribute(0, 3, gl::Float);
    VertexArray::unbind();
}

void useColor3d(RenderContext& context, Vec4f color, const Mat4& model) {
    ColorProgram& program = context.shaders.color3d();
    program.program.use();
    program.program.setUniformVec4(program.color, color);
    program.program.setUniformMat4(model);
}

}  // namespace

ViewAidsRenderer::ViewAidsRenderer() {
    sky_.setPending("models/sky.obj.gz", "models/sky.webp");
    camera_.setPending("models/camera.obj.gz", "");
    gizmo_.setPending("models/gizmo.obj.gz", "models/gizmo.webp");
}

void ViewAidsRenderer::drawSky(RenderContext& context, const CameraPose& camera) {
    StateGuard depth = context.renderer.pushDepthTest(false);
    Mat4 model = Mat4::identity();
    Mat4::translate(model, camera.position());
    Mat4::scale(model, Vec3f{kSkyRadius, kSkyRadius, kSkyRadius});
    ColorProgram& program = context.shaders.coloredNoShadow3d();
    program.program.use();
    program.program.setUniformVec4(program.color, {1, 1, 1, 1});
    program.program.setUniformMat4(model);
    sky_.draw();
}

void ViewAidsRenderer::drawGrid(RenderContext& context) {
    const std::vector<Vec3f> vertices = gridLineVertices();
    if (!gridBuilt_) {
        fillPositions(gridArray_, gridBuffer_, vertices.data(), vertices.size());
        gridBuilt_ = true;
    }
    StateGuard depth = context.renderer.pushDepthTest(false);
    Mat4 model = Mat4::identity();
    Mat4::translate(model, kGridShift);
    useColor3d(context, {1, 1, 1, 0.2f}, model);
    gridArray_.bind();
    gridBuffer_.drawRange(gl::Lines, 0, static_cast<i32>(vertices.size()));
}

void ViewAidsRenderer::drawCameraFootprint(RenderContext& context) {
    const RenderParams& params = context.params;
    if (!showsCameraFootprint(params)) return;
    const CameraPose& video = params.videoCamera;
    std::array<Vec3f, 4> ground{};
    const Vec2f corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) ground[static_cast<std::size_t>(i)] = video.screenToGround(corners[i]);
    std::array<Vec3f, 4> raised = ground;
    for (Vec3f& p : raised) p.y += 0.1f;
    const Vec3f triangles[6] = {raised[0], raised[1], raised[2], raised[2], raised[1], raised[3]};
    fillPositions(footprintArray_, footprintBuffer_, triangles, 6);

    StateGuard depth = context.renderer.pushDepthTest(true);
    {
        StateGuard additive = context.renderer.pushBlendAdditive();
        useColor3d(context, {1, 1, 1, 0.05f}, Mat4::identity());
        footprintArray_.bind();
        footprintBuffer_.drawRange(gl::Triangles, 0, 6);
    }
    if (!params.pitchView)
        for (const Vec3f& corner : ground) drawLine(context, video.position(), corner, {1, 1, 1, 0.5f});
}

void ViewAidsRenderer::drawGround(RenderContext& context) {
    if (context.params.freeView) return;
    constexpr float kHalfSide = 200.0f;
    StateGuard depth = context.renderer.pushDepthTest(false);
    Mat4 model = Mat4::identity();
    Mat4::translate(model, Vec3f{-kHalfSide, 0.0f, -kHalfSide});
    Mat4::scale(model, Vec3f{2 * kHalfSide, 1.0f, 2 * kHalfSide});
    PlainProgram& program = context.shaders.transparentGround3d();
    program.program.use();
    program.program.setUniformMat4(model);
    context.shaders.bindMask(context.params.keyingMask);
    context.shaders.groundQuad.draw();
}

void ViewAidsRenderer::drawCameraModel(RenderContext& context, const CameraPose& camera) {
    Mat4 model = Mat4::identity();
    Mat4::translate(model, camera.position());
    Mat4::rotateY(model, -1.5707964f - camera.horizontalAngle());
    Mat4::rotateX(model, camera.verticalAngle());
    Mat4::scale(model, Vec3f{kCameraModelScale, kCameraModelScale, kCameraModelScale});
    useColor3d(context, {1, 0, 0, 1}, model);
    camera_.draw();
}

void ViewAidsRenderer::drawGizmo(RenderContext& context) {
    RenderParams& params = context.params;
    Renderer& renderer = params.renderer;
    if (!params.gizmoFramebuffer) params.gizmoFramebuffer = std::make_shared<Framebuffer>(renderer, true);
    Framebuffer& gizmo = *params.gizmoFramebuffer;
    gizmo.resize({kGizmoSize, kGizmoSize}, 4, 2, false, true);
    {
        StateGuard viewport = renderer.pushViewport(0, 0, kGizmoSize, kGizmoSize);
        StateGuard depth = renderer.pushDepthTest(true);
        StateGuard target = renderer.pushFramebufferAndClear(gizmo, true, true, {0, 0, 0, 0});
        context.assets.setCamera(Mat4::perspective(kGizmoFov, 1.0f, 1.0f, 50.0f),
                                 Mat4::lookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0}), params.camera.position());
        Mat4 model = Mat4::identity();
        Mat4::rotateX(model, params.camera.verticalAngle());
        Mat4::rotateY(model, -params.camera.horizontalAngle());
        Mat4::scale(model, Vec3f{1, -1, 1});
        PlainProgram& program = context.shaders.solid3d();
        program.program.use();
        program.program.setUniformMat4(model);
        gizmo_.draw();
    }
    // A square of 0.15 view heights, 0.02 from the lower left corner of the unzoomed view.
    StateGuard depth = renderer.pushDepthTest(false);
    renderer.pushMatrix(screenProjection(params.camera.aspectRatio(), 1.0f, 0.0f, 0.0f));
    {
        StateGuard premultiplied = renderer.pushBlendPremultiplied();
        gizmo.bindTexture(0, true);
        renderer.drawBoundTextureMatrix(Mat4::translateScale({0.02f, 0.98f}, {0.15f, -0.15f}));
    }
    renderer.popMatrix();
}

void ViewAidsRenderer::drawLine(RenderContext& context, Vec3f from, Vec3f to, Vec4f color) {
    const Vec3f points[2] = {from, to};
    fillPositions(lineArray_, lineBuffer_, points, 2);
    useColor3d(context, color, Mat4::identity());
    lineArray_.bind();
    lineBuffer_.drawRange(gl::Lines, 0, 2);
}

}  // namespace dynamic_drawing
