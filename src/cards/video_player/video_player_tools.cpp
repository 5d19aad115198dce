// The tools the toolbar and its menu open over the player: the media's burned-in text settings,
// the static drawing editor on the current frame, and quick drawing over the picture.

#include "cards/encoding/burnout_text.h"
#include "cards/static_drawing/canvas_document.h"
#include "cards/static_drawing/canvas_editor.h"
#include "cards/static_drawing/static_drawing_editor.h"
#include "cards/video_player/clip_frame_texture.h"
#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "util/co/event_queue.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

void VideoPlayer::P::openBurnOutTextSettings() {
    if (!clip || !workspace) return;
    Shared<media::Media> media = clip->media();
    if (!media) return;
    // A cut without a text of its own starts from its file's.
    media->inheritBurnoutText();
    burnoutText = std::make_unique<BurnoutText>(*workspace);
    const BurnoutTextData initial = media->burnout().has_value() ? media->burnout().value() : BurnoutTextData();
    gui::Widget* host = viewport->getTopWidget();
    if (!host) return;
    Weak<media::Media> weakMedia = media;
    burnoutText->showSelector(
        *host, {true, true, false}, initial,
        [this, weakMedia, alive = lifetimeWatchers.makeWatcher()](const BurnoutTextData& data) {
            Shared<media::Media> target = weakMedia.lock();
            if (!alive->isValid() || !target) return;
            target->setBurnout(data);
            target->markDirty();
            needsRender = true;
        },
        [this, weakMedia, alive = lifetimeWatchers.makeWatcher()] {
            Shared<media::Media> target = weakMedia.lock();
            if (alive->isValid() && target) removeBurnoutText(*target);
        },
        [] {});
}

void VideoPlayer::P::openStaticDrawing() {
    if (!clip || !renderer || !workspace) return;
    Shared<Texture> background = renderClipFrameToTexture(*renderer, *clip, {});
    if (!background) return;
    staticDrawingEditor.reset();
    gui::Widget* host = root ? static_cast<gui::Widget*>(root) : viewport->getTopWidget();
    if (!host) return;
    Weak<media::Media> weakMedia = clip->media();
    Workspace* ws = workspace;
    auto destroyEditor = [this, alive = lifetimeWatchers.makeWatcher()] {
        if (!alive->isValid() || !root) return;
        // The editor is still running the callable: it goes on the next frame.
        root->frameQueue()->post(lifetimeWatchers, [this] { staticDrawingEditor.reset(); });
    };
    StaticDrawingSetup setup;
    setup.background = std::move(background);
    setup.onFinish = destroyEditor;
    setup.targetDirectory = [weakMedia, ws]() -> Shared<media::Directory> {
        if (Shared<media::Media> media = weakMedia.lock())
            if (Shared<media::Directory> directory = media->directory().lock()) return directory;
        return ws->currentDirectory();
    };
    staticDrawingEditor = std::make_unique<StaticDrawingEditor>(*host, *workspace, destroyEditor, std::move(setup));
    // In the tagging screen the match goes on while the user draws; elsewhere it waits.
    if (!this->host.isTaggingShown() && !paused) setPaused(true);
}

void VideoPlayer::P::toggleQuickDraw() {
    if (canvasEditor) {
        // The strokes stay over the picture without the editor.
        canvasEditor.reset();
        return;
    }
    gui::Widget* host = viewport->getTopWidget();
    if (!host) return;
    canvasEditor = std::make_unique<CanvasEditor>(
        *host, quickDrawLayer, [this, alive = lifetimeWatchers.makeWatcher()] {
            if (!alive->isValid() || !root) return;
            root->frameQueue()->post(lifetimeWatchers, [this] { closeQuickDraw(); });
        });
    canvasEditor->changed.connect(canvasChanged, [this] { requestRender(); });
}

void VideoPlayer::P::closeQuickDraw() {
    canvasChanged.disconnect();
    canvasEditor.reset();
    quickDrawLayer.clear();
    requestRender();
}

void VideoPlayer::P::drawQuickDrawLayer(Framebuffer& target, bool bottomRowFirst) {
    if (!quickDrawLayer.hasStrokes() || !renderer) {
        quickDrawTarget.reset();
        return;
    }
    const u32 width = target.width();
    const u32 height = target.height();
    if (width == 0 || height == 0) return;
    // The strokes go into a transparent layer of their own, drawn over the whole frame whatever
    // window of it the zoom shows, and the layer is composited onto the frame once.
    if (!quickDrawTarget) quickDrawTarget = std::make_unique<Framebuffer>(*renderer);
    if (quickDrawTarget->width() != width || quickDrawTarget->height() != height || !quickDrawTarget->isCreated())
        quickDrawTarget->resize({width, height}, FramebufferFormat::Rgba, TextureFilter::Nearest, false, false);
    const i32 w = static_cast<i32>(width);
    const i32 h = static_cast<i32>(height);
    {
        StateGuard bound = renderer->pushFramebufferAndClear(*quickDrawTarget, true, false, {0.0f, 0.0f, 0.0f, 0.0f});
        StateGuard view = renderer->pushViewport(0, 0, w, h);
        quickDrawLayer.setAspectRatio(static_cast<float>(width) / static_cast<float>(height));
        StateGuard blend = renderer->pushBlendPremultiplied();
        quickDrawLayer.draw(*renderer, bottomRowFirst);
    }
    StateGuard blend = renderer->pushBlendPremultiplied();
    renderer->blitFramebuffer(*quickDrawTarget, &target, {w, h}, true);
}
