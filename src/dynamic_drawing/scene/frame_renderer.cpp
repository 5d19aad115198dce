// One frame of a drawing: the video background, the shadow and keying passes, the world and
// screen objects with the editor's hooks, composited onto the host's target.

#include "dynamic_drawing/document/color_keying.h"
#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/scene/render_params.h"
#include "dynamic_drawing/scene/scene.h"
#include "dynamic_drawing/scene/screen_projection.h"
#include "dynamic_drawing/scene/sun_light.h"
#include "dynamic_drawing/scene/view_3d.h"
#include "dynamic_drawing/scene/view_aids_renderer.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "visual/asset_manager.h"
#include "visual/camera_pose.h"
#include "visual/drawing_programs.h"
#include "visual/drawing_shaders.h"

namespace dynamic_drawing {

namespace {

constexpr i32 kFrameRgba = 4;
constexpr i32 kFrameNearest = 0;
constexpr i32 kFrameLinear = 2;

// The renderer's 2-D transform has no guard of its own.
class ScreenSpace {
public:
    ScreenSpace(Renderer& renderer, const Mat4& projection)
        : renderer_(renderer), depthTest_(renderer.pushDepthTest(false)) {
        renderer_.pushMatrix(projection);
    }
    ~ScreenSpace() { renderer_.popMatrix(); }
    ScreenSpace(const ScreenSpace&) = delete;
    ScreenSpace& operator=(const ScreenSpace&) = delete;

private:
    Renderer& renderer_;
    StateGuard depthTest_;
};

// The frame fills the screen layer from (0, 0) to (its aspect ratio, 1).
void drawVideoBackground(RenderParams& params, Framebuffer& scene) {
    Framebuffer& video = *params.videoFrame;
    if (video.height() == 0) return;
    Renderer& renderer = params.renderer;
    StateGuard target = renderer.pushFramebuffer(&scene);
    StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(scene.width()),
                                                static_cast<i32>(scene.height()));
    video.bindTexture(0, true);
    // A nested render samples the frame as it was set up by the outer one.
    if (!params.drawOffscreen) video.setFilter(kFrameLinear);
    const float aspect = static_cast<float>(video.width()) / static_cast<float>(video.height());
    renderer.drawBoundTextureMatrix(Mat4::translateScale({0, 0}, {aspect, 1}));
    video.setFilter(kFrameNearest);
}

// The keying mask over the whole frame, white where the key colours are.
void drawKeyingPreview(RenderParams& params, visual::AssetManager& assets) {
    if (!params.keyingMask) return;
    params.keyingMask->bindTexture(0, true);
    visual::ColorAssetProgram& mono = assets.programMono();
    mono.program.use();
    mono.program.setUniformVec4(mono.color, {1, 1, 1, 1});
    StateGuard depth = params.renderer.pushDepthTest(false);
    params.renderer.drawQuadWithProgram(mono.program, {-1, -1}, {2, 2});
}

}  // namespace

void View3D::render(RenderParams& params) {
    if (!params.shaders || !params.assets || !params.target) {
        log::write(log::Error, "Drawing frame requested without target or drawing programs");
        return;
    }
    Renderer& renderer = params.renderer;
    Shaders& shaders = *params.shaders;
    visual::AssetManager& assets = *params.assets;

    RenderContext context{renderer, params, shaders, assets, params.camera, scene};
    context.target = params.target;
    context.freeView = params.freeView;
    context.pitchView = params.pitchView;
    context.fps = fps;
    context.frameStep = fps > 0 ? 1.0f / fps : context.frameStep;
    context.time = time;
    context.timelineFrame = timelineFrame;
    context.videoFrame = videoFrame;
    context.viewAngle = params.viewAngle;
    context.objectScale = params.objectScale;

    if (!params.videoFrame) params.videoFrame = params.target;
    if (!params.sceneFramebuffer) params.sceneFramebuffer = std::make_shared<Framebuffer>(renderer, true);
    Framebuffer& sceneFramebuffer = *params.sceneFramebuffer;
    if (params.drawOffscreen) drawOffscreenViews(context);
    params.virtualStadiumActive = false;

    // Unchanged size and kind keep the storage.
    sceneFramebuffer.resize(params.target->size(), kFrameRgba, kFrameLinear, false, true);
    StateGuard frameBlend = renderer.pushBlendAlpha();

    shaders.fsBlock.viewportWidth = static_cast<float>(params.target->width());
    shaders.fsBlock.viewportHeight = static_cast<float>(params.target->height());
    shaders.fsBlock.skyEnabled = params.freeView ? 1 : 0;
    shaders.fsBlock.dynamicScene = 1;
    ShadowManager& shadows = document.shadowManager();
    shaders.fsBlock.shadowIntensity = shadows.shadowIntensity().value;
    shaders.uploadFragmentBlock();

    shaders.pbr3d().setSunDirection(sunDirection(shadows.sunElevation().value, shadows.sunAngle().value));
    drawShadowCasters(context);
    shadows.bindShadowMap(1);

    StateGuard sceneTarget = renderer.pushFramebufferAndClear(sceneFramebuffer, true, true, {0, 0, 0, 0});
    StateGuard sceneViewport = renderer.pushViewport(0, 0, static_cast<i32>(sceneFramebuffer.width()),
                                                     static_cast<i32>(sceneFramebuffer.height()));
    context.sceneFramebuffer = &sceneFramebuffer;

    const Mat4 screen = screenProjection(params);
    {
        ScreenSpace screenSpace(renderer, screen);
        applyColorKeying(params, context);
        if (!params.pitchView) {
            drawVideoBackground(params, sceneFramebuffer);
            // Bound after the background so that the objects of this frame read this frame's mask.
            shaders.bindMask(params.keyingMask);
            if (params.drawObjects) drawVideoLayer(context);
        }
    }
    shaders.bindMask(params.keyingMask);

    assets.setCamera(worldProjection(params), params.camera.viewMatrix(), params.camera.position());
    {
        StateGuard depthTest = renderer.pushDepthTest(true);
        if (params.freeView && !params.pitchView) {
            aids->drawSky(context, params.camera);
            aids->drawGrid(context);
        }
        aids->drawCameraFootprint(context);
        aids->drawGround(context);
        if (!params.pitchView && !params.freeView && cameraToShow) aids->drawCameraModel(context, *cameraToShow);
        if (params.pitchView || params.drawObjects) {
            spawnAppearanceEffects(context);
            drawWorldObjects(context);
            drawEffects(context);
        }
        drawWorldOverlay.emit(context);
        drawSelectionOutline(context);
    }
    {
        ScreenSpace screenSpace(renderer, screen);
        if (!params.pitchView && params.drawObjects) drawScreenObjects(context);
        drawScreenOverlay.emit(context);
        drawScreenOverlayLate.emit(context);
        if (params.freeView)
            aids->drawGizmo(context);
        else if (!params.pitchView && document.colorKeying().preview)
            drawKeyingPreview(params, assets);

        StateGuard premultiplied = renderer.pushBlendPremultiplied();
        const GenericVec::Vec2<i32> size{static_cast<i32>(params.target->width()),
                                         static_cast<i32>(params.target->height())};
        renderer.blitFramebuffer(sceneFramebuffer, params.target, size, params.pitchView);
    }
}

void View3D::applyColorKeying(RenderParams& params, RenderContext& context) {
    ColorKeying& keying = document.colorKeying();
    if (params.freeView || params.pitchView || params.virtualStadiumActive) {
        ColorKeying::clearMask(params.keyingMask, params.renderer);
        return;
    }
    const Mat4 view = screenProjection(params);
    if (!scene.keyingNoiseCheck || (noiseChecked && !scene.keyingNoiseRecheck)) {
        keying.renderMask(params, view, *params.videoFrame, context.shaders);
        return;
    }
    bool clean = true;
    keying.renderMask(params, view, *params.videoFrame, context.shaders, &clean);
    keyingNoiseChecked.emit(clean);
    // The warning with its fix button belongs to the window the drawing is shown in; the
    // verdict signal is what a headless host gets.
    noiseChecked = true;
    scene.keyingNoiseRecheck = false;
}

}  // namespace dynamic_drawing
