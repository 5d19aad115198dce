#include "visual/model_preview_window.h"

#include "gui/widget.h"
#include "gui/widgets/image.h"
#include "util/render/renderer.h"
#include "util/render/state_guard.h"
#include "util/render/texture.h"
#include "util/ticks.h"
#include "visual/drawing_shaders.h"

namespace visual {

ModelPreviewWindow::ModelPreviewWindow(gui::Widget& parent, Renderer& renderer, Func<u32()> clockFn)
    : root(parent), liveFramebuffer(renderer), clock(std::move(clockFn)) {
    if (!clock) clock = [] { return static_cast<u32>(getTicksMs()); };
    createdAt = clock();
}

ModelPreviewWindow::~ModelPreviewWindow() {
    if (liveImage) liveImage->setFramebuffer(nullptr);
    window.close();
}

void ModelPreviewWindow::updateLivePreview(const dynamic_drawing::PbrProgram& program,
                                           dynamic_drawing::Shaders& shaders, AssetManager& assets) {
    if (!pendingFile.empty()) {
        const std::string file = std::move(pendingFile);
        pendingFile.clear();
        ModelInstance fresh;
        BoundingBox bounds;
        fresh.load(file, assets, &bounds);
        livePreview = std::move(fresh);
        liveBounds = bounds;
    }
    if (!liveImage) return;
    const u32 side = static_cast<u32>(liveImage->dimensions.x * liveImage->getScale());
    if (side == 0) return;
    liveFramebuffer.resize({side, side}, 4, TextureFilter::Linear, false, true);
    Renderer& renderer = shaders.renderer;
    if (livePreview.isLoaded()) {
        preparePreviewPass(liveBounds, assets, shaders);
        StateGuard target = renderer.pushFramebufferAndClear(liveFramebuffer, true, true, {0, 0, 0, 0});
        StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(side), static_cast<i32>(side));
        StateGuard depth = renderer.pushDepthTest(true);
        Mat4 turn = Mat4::identity();
        Mat4::rotateY(turn, livePreviewAngle(clock(), createdAt));
        livePreview.drawLit(program, turn, {1, 1, 1, 1});
    } else {
        StateGuard target = renderer.pushFramebufferAndClear(liveFramebuffer, true, true, {0, 0, 0, 0});
    }
    liveImage->setFramebuffer(&liveFramebuffer, 2);
}

}  // namespace visual
