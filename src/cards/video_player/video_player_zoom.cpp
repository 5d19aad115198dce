// The player's zoom applied to its viewport: the pointer mapping, the overview map's input and
// picture, and the reset.

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle_selection.h"
#include "program/settings.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace {

OverviewPointer overviewPointerKind(gui::EventKind kind) {
    switch (kind) {
        case gui::EventKind::MouseDown: return OverviewPointer::press;
        case gui::EventKind::MouseMove: return OverviewPointer::move;
        case gui::EventKind::MouseUp: return OverviewPointer::release;
        case gui::EventKind::MouseWheel: return OverviewPointer::wheel;
        default: return OverviewPointer::other;
    }
}

}  // namespace

Vec2f VideoPlayer::P::pointerOverPicture(bool overDrawnPicture) const {
    if (!root || !viewport) return {0.0f, 0.0f};
    const Vec2f origin = overDrawnPicture ? viewport->getDrawnPosition() : viewport->getAbsolutePosition();
    const Vec2f size = overDrawnPicture ? viewport->getDrawnSize() : viewport->dimensions;
    const Vec2f mouse = root->getMousePos();
    return {size.x > 0.0f ? (mouse.x - origin.x) / size.x : 0.0f, size.y > 0.0f ? (mouse.y - origin.y) / size.y : 0.0f};
}

void VideoPlayer::P::requestRender() {
    needsRender = true;
    if (viewport) viewport->invalidate();
}

bool VideoPlayer::P::handleOverviewPointer(const gui::Event& event) {
    const OverviewPointer kind = overviewPointerKind(event.kind);
    if (kind == OverviewPointer::other) return false;
    const float viewportAspect = viewport->dimensions.y > 0.0f ? viewport->dimensions.x / viewport->dimensions.y : 1.0f;
    const float clipAspect = clip ? aspectRatio : 1.0f;
    bool moved = false;
    const bool taken = zoom.handleOverviewPointer(kind, static_cast<u32>(event.mouse.button), zoomMapSetting,
                                                  pointerOverPicture(true), pointerOverPicture(false), viewportAspect,
                                                  clipAspect, moved);
    if (moved) requestRender();
    return taken;
}

void VideoPlayer::P::resetZoom() {
    zoom.reset();
    overviewTarget.reset();
    if (auto map = overviewImage.lock()) map->setFramebuffer(nullptr);
    requestRender();
    shownFrame = -1;
}

void VideoPlayer::P::renderOverview() {
    auto map = overviewImage.lock();
    if (!zoom.overviewShown(zoomMapSetting) || !clip || !renderer) {
        overviewTarget.reset();
        if (map) map->setVisible(false);
        return;
    }
    const int mapWidth = static_cast<int>(aspectRatio * 256.0f);
    if (mapWidth <= 0 || !map) return;
    if (!overviewTarget) overviewTarget = std::make_unique<Framebuffer>(*renderer);
    overviewTarget->resize({static_cast<u32>(mapWidth), 256u}, FramebufferFormat::Rgb, TextureFilter::Linear, false,
                           false);
    {
        StateGuard bound = renderer->pushFramebufferAndClear(*overviewTarget, true, false, {0.0f, 0.0f, 0.0f, 1.0f});
        StateGuard view = renderer->pushViewport(0, 0, mapWidth, 256);
        const clip::RenderOptions options{.zoom = 1.0f, .panX = 0.0f, .panY = 0.0f, .drawOverlay = false};
        clip->renderWithOverlay(*renderer, *overviewTarget, nullptr, burnoutBand(), options);
    }
    map->setFramebuffer(overviewTarget.get(), TextureFilter::Linear);
    map->setVisible(true);
}

void VideoPlayer::P::layoutOverview() {
    auto map = overviewImage.lock();
    if (!map) return;
    const Vec2f size = viewport->dimensions;
    const float va = size.y > 0.0f ? size.x / size.y : 1.0f;
    const OverviewRect r = PlayerZoom::overviewRect(va, clip ? aspectRatio : 1.0f);
    map->setRect({r.x * size.x, r.y * size.y}, {r.w * size.x, r.h * size.y});
}

void VideoPlayer::P::drawOverviewFrame(gui::Painter& painter) {
    if (regionMode) {
        if (gui::RendererBackend* backend = gui::rendererBackendOf(*viewport)) {
            backend->fillRect({1.0f, 1.0f, 1.0f, 0.2f}, painter.currentTransform(), viewport->dimensions);
            if (regionSelector && regionSelector->isSelecting()) regionSelector->draw(*viewport);
        }
    }
    auto map = overviewImage.lock();
    if (!map || !zoom.overviewShown(zoomMapSetting) || !overviewTarget) return;
    gui::RendererBackend* backend = gui::rendererBackendOf(*viewport);
    if (!backend) return;
    layoutOverview();
    const Vec2f p = painter.currentTransform() + map->position;
    const Vec2f s = map->dimensions;
    const OverviewRect w = zoom.visibleWindowInMap();
    backend->outlineRect({1.0f, 1.0f, 1.0f, 1.0f}, p + Vec2f{w.x * s.x, w.y * s.y}, {w.w * s.x, w.h * s.y}, 2.0f,
                         false);
    backend->outlineRect({1.0f, 1.0f, 1.0f, 1.0f}, p, s, 2.0f, false);
}
