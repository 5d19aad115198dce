// The render pass: the clip's current frame into the player's target, fitted to the viewport,
// which then shows the target.

#include <cmath>

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "program/settings.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace {

constexpr i32 TargetFormat = FramebufferFormat::Rgb;
constexpr i32 FilterNearest = TextureFilter::Nearest;
constexpr i32 FilterLinear = TextureFilter::Linear;

}  // namespace

void VideoPlayer::P::renderOnce() {
    if (renderedThisTick) return;
    renderedThisTick = true;
    beforeRender.emit();
    renderFrame();
}

bool VideoPlayer::P::renderFrame() {
    if (!frame || !clip) return false;
    if (!clip->isFrameReady()) return false;
    if (frame->highBitDepth) {
        showHdrWarning();
    } else {
        removeHdrWarning();
    }
    if (!renderer || !frameTarget) return false;

    const clip::ClipKind kind = clip->kind();
    float aspect = aspectRatio;
    bool fit = true;
    bool clear = false;
    bool levelMeter = false;
    switch (kind) {
        case clip::ClipKind::video:
        case clip::ClipKind::cut:
        case clip::ClipKind::assembling:
        case clip::ClipKind::dynamicDrawing:
            if (frame->width > 0 && frame->height > 0) aspect = frame->displayAspect();
            break;
        case clip::ClipKind::playerLayout: aspect = clip->aspectRatio(); break;
        case clip::ClipKind::audio:
            fit = false;
            levelMeter = host.settings().video_player_volume_meter && meterOn;
            break;
        default: break;
    }
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;

    Shared<gui::Widget> parent = viewport->parent.lock();
    if (!parent) return false;

    const float scale = viewport->getScale();
    const Vec2f viewSize = viewport->dimensions;
    if (fit && kind == clip::ClipKind::assembling) {
        const clip::ClipSize size = frame->displaySize();
        frameTarget->resize({size.width, size.height}, TargetFormat, FilterLinear, false, false);
    } else if (fit) {
        const float parentAspect = parent->dimensions.y > 0.0f ? parent->dimensions.x / parent->dimensions.y : 0.0f;
        const float h = parentAspect > aspect ? scale * viewSize.y : scale * viewSize.x / aspect;
        // Mirror windows take the same picture: it is made as tall as the tallest needs.
        const int height = std::max({8, static_cast<int>(std::lround(h)), duplicatedViewsHeight()});
        const int width = std::max(1, static_cast<int>(static_cast<float>(height) * aspect));
        frameTarget->resize({static_cast<u32>(width), static_cast<u32>(height)}, TargetFormat, FilterNearest, false,
                            false);
    } else {
        const u32 width = std::max(1u, static_cast<u32>(viewSize.x * scale));
        const u32 height = std::max(1u, static_cast<u32>(viewSize.y * scale));
        clear = frameTarget->resize({width, height}, TargetFormat, FilterNearest, false, false) || clear;
    }

    {
        const Vec4f background{backgroundColour.x, backgroundColour.y, backgroundColour.z, 1.0f};
        StateGuard bound = clip->isStill()
                               ? renderer->pushFramebufferAndClear(*frameTarget, true, true, {1.0f, 1.0f, 1.0f, 1.0f})
                           : clear ? renderer->pushFramebufferAndClear(*frameTarget, true, true, background)
                                   : renderer->pushFramebuffer(frameTarget.get());
        if (zoom.step()) requestRender();
        // The target holds the picture bottom row first, so the window's vertical place is
        // measured from the bottom there.
        const Vec2f centre = zoom.centre(zoomMapSetting, pointerPosition);
        const ZoomedViewport zoomed = zoom.viewport(static_cast<int>(frameTarget->width()),
                                                    static_cast<int>(frameTarget->height()),
                                                    {centre.x, 1.0f - centre.y});
        StateGuard view = renderer->pushViewport(zoomed.x, zoomed.y, zoomed.width, zoomed.height);
        const clip::RenderOptions renderOptions{.zoom = 1.0f, .panX = 0.0f, .panY = 0.0f, .drawOverlay = true};
        const clip::RenderResult result = clip->renderWithOverlay(*renderer, *frameTarget, nullptr, burnoutBand(),
                                                                  renderOptions);
        if (result.drawn) {
            drawQuickDrawLayer(*frameTarget, true);
            if (!fit) {
                // The sound page: the background, the cover picture and the spectrum.
                frameTarget->clear(true, false, background);
                drawSoundPage();
            }
            if (levelMeter) {
                clip::BurnoutBandRenderer::drawAudioLevelMeter(*renderer, *frameTarget, {left.level, left.held}, true);
                clip::BurnoutBandRenderer::drawAudioLevelMeter(*renderer, *frameTarget, {right.level, right.held},
                                                               false);
            }
            viewport->setFramebuffer(frameTarget.get(), frameTarget->filter());
            if (clip) frameChanged.emit();
            burnoutRenderer->endFrame();
        }
    }
    renderOverview();
    frameRendered.emit(frameTarget.get());
    return true;
}

void VideoPlayer::P::drawSoundPage() {
    const float height = static_cast<float>(frameTarget->height());
    const float right = height > 0.0f ? static_cast<float>(frameTarget->width()) / height : 1.0f;
    // The page reads downwards like the viewport does: the target's top row is shown at the top.
    renderer->pushMatrix(Mat4::ortho(0.0f, right, 1.0f, 0.0f));
    StateGuard blend = renderer->pushBlendAlpha();
    if (coverTexture && coverTexture->height() > 0) {
        const float width = static_cast<float>(coverTexture->width()) / static_cast<float>(coverTexture->height());
        renderer->drawTextureTintedRotated(*coverTexture, {1.0f, 1.0f, 1.0f, coverOpacity}, {right * 0.5f, 0.5f},
                                           {width, 1.0f}, {0.5f, 0.5f}, 0.0f);
    }
    spectrum.draw(*renderer);
    renderer->popMatrix();
}

clip::BurnoutBandRenderer& VideoPlayer::P::burnoutBand() {
    if (!burnoutRenderer) {
        gui::Root* fontRoot = root;
        burnoutRenderer = std::make_unique<clip::BurnoutBandRenderer>(*renderer, [fontRoot](std::string_view name) {
            return fontRoot ? fontRoot->findFontOrNull(name) : nullptr;
        });
    }
    return *burnoutRenderer;
}
