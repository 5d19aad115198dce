// VideoPlayer: construction, set-clip, destruction and the public operations.

#include "cards/video_player/video_player.h"

#include <cmath>

#include "cards/encoding/burnout_text.h"
#include "cards/static_drawing/canvas_editor.h"
#include "cards/static_drawing/static_drawing_editor.h"
#include "cards/video_player/video_player_controls.h"
#include "gui/dialogs/popup_select_resolution.h"
#include "workspace/media/media.h"
#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle_selection.h"
#include "gui/widgets/split.h"
#include "program/settings.h"
#include "util/audio/audio.h"
#include "util/dialogs/save_file_dialog.h"
#include "util/render/framebuffer.h"

namespace {

constexpr std::string_view PlayerLayoutPath = "layouts/card/video_player.xml";

}  // namespace

VideoPlayer::P::P(VideoPlayer& ownerRef, gui::Widget& parent, PlayerHost& hostRef, Workspace* workspaceRef,
                  VideoPlayerOptions optionsValue, TickTimer::Clock clock)
    : owner(ownerRef),
      host(hostRef),
      workspace(workspaceRef),
      audio(hostRef.audioOutput()),
      renderer(hostRef.renderer()),
      options(optionsValue),
      playTimer(clock) {
    if (renderer) frameTarget = std::make_unique<Framebuffer>(*renderer);
    popups = std::make_unique<PlayerPopup>();
    root = parent.root.get();
    content = parent.weak_from_this();

    // Whatever the layout put into the parent goes again when construction fails.
    struct ParentCleanup {
        gui::Widget& parent;
        std::size_t before;
        bool armed = true;
        ~ParentCleanup() {
            if (!armed) return;
            while (parent.children.size() > before) parent.children.back()->removeFromParent();
        }
    } cleanup{parent, parent.children.size()};

    gui::XmlLayout layout = gui::loadLayout(parent, PlayerLayoutPath);
    viewport = layout.get<gui::Image>("viewport").get();
    viewport->setFramebufferBottomUp(true);
    popups->attach(*viewport, host.fontThick());

    auto badge = gui::makeChild<gui::Image>(*viewport);
    badge->setSource("icons/livestream.webp");
    badge->setColor({1.0f, 0.2f, 0.2f, 1.0f});
    badge->setRect({8, 8}, {32, 32});
    badge->setVisible(false);
    liveBadge = badge.get();

    split = layout.get<gui::Split>("split").get();
    split->setFromEnd(true);
    Shared<gui::Widget> controlsWidget = layout.getElementById("controls_parent");
    if (!controlsWidget) gui::XmlLayout::throwCannotFetchElement("controls_parent");
    controlsParent = controlsWidget.get();

    auto bottom = gui::makeChild<gui::Flow>(*viewport);
    bottom->setDirection(gui::FlowDirection::Down);
    bottom->setAlignVert(gui::AlignVert::Bottom);
    bottom->setWidthFromParent(0.0f);
    bottom->setHeightFromParent(0.0f);
    overlayFlow = bottom.get();
    auto bands = gui::makeChild<gui::Flow>(*bottom);
    bands->setDirection(gui::FlowDirection::Down);
    overlayColumn = bands.get();
    auto strips = gui::makeChild<gui::Flow>(*bottom);
    strips->setDirection(gui::FlowDirection::Down);
    stripParent = strips.get();

    auto map = gui::makeChild<gui::Image>(*viewport);
    map->setFramebufferBottomUp(true);
    map->setVisible(false);
    overviewImage = map;
    auto hook = gui::makeChild<gui::Custom>(*viewport);
    hook->setWidthFromParent(0.0f);
    hook->setHeightFromParent(0.0f);
    hook->setOnDraw(overlayWatchers, [this](gui::Painter& painter) { drawOverviewFrame(painter); });
    viewportDrawHook = hook;
    zoomMapSetting = host.settings().video_player_zoom_osd;
    if (options.withToolbar) buildToolbar();
    viewport->addListener(viewportListener, [this](const gui::Event& event) { return handleViewportEvent(event); });
    if (root) {
        if (root->onFrame) root->onFrame->connect(updateSubscription, [this] { update(); });
        if (root->onBeforeDraw) root->onBeforeDraw->connect(tickSubscription, [this](float) { tick(); });
    }

    if (options.withControls) {
        controls = std::make_unique<VideoPlayerControls>(*this, *controlsParent, true);
    } else {
        split->setSecondVisible(false);
    }
    cleanup.armed = false;

    if (!paused) setPaused(true);
    setMuted(host.settings().mute_on_startup);
    showControls(true);
    showNoVideoPlaceholder();
}

VideoPlayer::P::~P() {
    // The views mirror this player's signals and target: they go first.
    duplicatedViews.clear();
    resolutionPopup.reset();
    canvasChanged.disconnect();
    canvasEditor.reset();
    staticDrawingEditor.reset();
    burnoutText.reset();
    controls.reset();
    popups.reset();
    for (ProgressOverlay* overlay : std::exchange(progressOverlays, {})) overlay->forgetOwner();
    for (FrameColorStrip* strip : std::exchange(frameStrips, {})) strip->forgetOwner();
    toolsMenu.close();
    regionDone.disconnect();
    overlayWatchers.cancelAll();
    // Cut from the root's signals first, so that no update or tick reaches a half-destroyed player.
    updateSubscription.disconnect();
    tickSubscription.disconnect();
    viewportListener.disconnect();
    bufferingIndicator.close();
    placeholder.close();
    // A player going while in fullscreen gives the window and the program's layout back.
    if (fullscreen) setFullscreen(false);
    fullscreenBackdrop.close();
    if (Shared<gui::Widget> parent = content.lock()) parent->clearChildren();
    if (clip) clip.reset();
    if (audio) audio->stopVoice(audioStream);
}

void VideoPlayer::P::setClip(const Shared<clip::Clip>& newClip, bool play, bool revealPanel) {
    const bool isImage = newClip && newClip->kind() == clip::ClipKind::image;
    const bool enabled = newClip && !isImage;
    setPlaybackEnabled(enabled);
    clipWatchers.cancelAll();
    const bool newPaused = !play || isImage;
    if (newPaused != paused) setPaused(newPaused);
    setAudioDisabled(false);

    clip = newClip;
    frame.reset();
    idleTicks = 0;
    idleTicksNoPointer = 0;
    shownFrame = -1;
    lastAudioFrame = -1;
    lastAudioBlock = Uuid();
    viewport->setFramebuffer(nullptr);
    playTimer.restart();
    needsRender = true;
    rangeStart.reset();
    rangeEnd.reset();
    resetZoom();
    spectrum.clearForNewClip();
    coverTexture.reset();
    coverOpacity = 0.0f;

    // Listeners always end at speed 1, and the queued sound goes.
    if (speed != 0.0f) setSpeed(0.0f);
    if (speed != 1.0f) setSpeed(1.0f);

    loop = true;
    bufferingSkip = 0;
    // The indicator waited for the old clip. Without a clip no tick would ever close it.
    setBuffering(false, {});
    seekLimit = INT_MAX;

    if (clip) {
        if (revealPanel) host.revealVideoPanel();
        placeholder.close();
        split->setFirstBackground({backgroundColour.x, backgroundColour.y, backgroundColour.z, 1.0f});
        const clip::ClipSize size = clip->size();
        if (size.width > 0 && size.height > 0)
            aspectRatio = static_cast<float>(size.width) / static_cast<float>(size.height);
        if (clip->kind() == clip::ClipKind::audio) requestCoverPicture();
    } else {
        showNoVideoPlaceholder();
    }
    // A montage's frames are made of other media: no drawing on them, no text of their own.
    Shared<media::Media> media = clip ? clip->media() : nullptr;
    const bool montage = media && media->type() == media::Type::assembling;
    for (const Weak<gui::Button>& button : {staticDrawingButton, burnoutButton})
        if (Shared<gui::Button> shown = button.lock()) shown->setEnabled(!montage);
    marksDirty = true;
    liveBadge->setVisible(false);
    meterOn = false;
    clipChanged.emit();
    infoLogged = false;
}

void VideoPlayer::P::setPlaybackEnabled(bool enabled) {
    if (playbackEnabled == enabled) return;
    playbackEnabled = enabled;
    playbackEnabledChanged.emit(enabled);
}

void VideoPlayer::P::setAudioDisabled(bool disabled) {
    if (audioDisabled == disabled) return;
    audioDisabled = disabled;
    audioDisabledChanged.emit(disabled);
}

void VideoPlayer::P::setDetachAllowed(bool allowed) {
    if (detachAllowed == allowed) return;
    detachAllowed = allowed;
    detachAllowedChanged.emit(allowed);
}

void VideoPlayer::P::setMuted(bool value) {
    if (muted == value) return;
    muted = value;
    mutedChanged.emit(value);
    if (!value) {
        showVolumePopup();
    } else {
        showPopup("video_player_popup_volume_none", "", VolumePopupHoldFrames);
    }
}

void VideoPlayer::P::setVolume(float value) {
    if (volume == value) return;
    volume = value;
    volumeChanged.emit(value);
}

// ---- the public object ----

VideoPlayer::VideoPlayer(gui::Widget& parent, PlayerHost& host, Workspace* workspace, VideoPlayerOptions options,
                         TickTimer::Clock clock)
    : p_(std::make_unique<P>(*this, parent, host, workspace, options, clock)),
      positionChanged(p_->positionChanged),
      seekReleased(p_->seekReleased),
      fullscreenInput(p_->fullscreenInput),
      playingChanged(p_->playingChanged),
      pointerMoved(p_->pointerMoved),
      pointerPressed(p_->pointerPressed),
      pointerReleased(p_->pointerReleased),
      endReached(p_->endReached),
      beforeRender(p_->beforeRender),
      frameRendered(p_->frameRendered),
      clipChanged(p_->clipChanged),
      frameChanged(p_->frameChanged),
      keyEvent(p_->keyEvent) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setClip(const Shared<clip::Clip>& clip, bool play, bool revealPanel) {
    p_->setClip(clip, play, revealPanel);
}
clip::Clip* VideoPlayer::clip() const { return p_->clip.get(); }
bool VideoPlayer::isPlaying() const { return !p_->paused; }
void VideoPlayer::closeQuickDraw() { p_->closeQuickDraw(); }
void VideoPlayer::setPaused(bool paused) { p_->setPausedIfChanged(paused); }
gui::Image* VideoPlayer::viewport() const { return p_->viewport; }
Framebuffer* VideoPlayer::renderTarget() const { return p_->frameTarget.get(); }

Shared<ProgressOverlay> VideoPlayer::createProgressOverlay() {
    auto overlay = std::make_shared<ProgressOverlay>(*this, p_->progressOverlays.empty() ? 32.0f : 16.0f);
    p_->progressOverlays.push_back(overlay.get());
    return overlay;
}

Shared<FrameColorStrip> VideoPlayer::createFrameStrip() { return std::make_shared<FrameColorStrip>(*this); }

void VideoPlayer::P::forgetProgressOverlay(ProgressOverlay* overlay) { std::erase(progressOverlays, overlay); }
bool VideoPlayer::isScrubbing() const { return p_->scrubbing; }
bool VideoPlayer::isPlayingOrScrubbing() const { return !p_->paused || p_->scrubbing; }
void VideoPlayer::setPlayRange(Optional<float> start, Optional<float> end) {
    p_->rangeStart = start;
    p_->rangeEnd = end;
}
void VideoPlayer::seekToRangeStart() { p_->seekToRangeStart(); }
void VideoPlayer::seekToRangeEnd() { p_->seekToRangeEnd(); }
void VideoPlayer::setSpeed(float speed) { p_->setSpeedIfChanged(speed); }
void VideoPlayer::setSeekLimit(Optional<unsigned> frame) {
    p_->seekLimit = frame.has_value() ? static_cast<int>(std::min<unsigned>(frame.value(), INT_MAX)) : INT_MAX;
}
void VideoPlayer::setLoop(bool loop) { p_->loop = loop; }
void VideoPlayer::setPlaybackEnabled(bool enabled) { p_->setPlaybackEnabled(enabled); }
void VideoPlayer::setAudioDisabled(bool disabled) { p_->setAudioDisabled(disabled); }
void VideoPlayer::setDetachAllowed(bool allowed) { p_->setDetachAllowed(allowed); }
void VideoPlayer::setMuted(bool muted) { p_->setMuted(muted); }
bool VideoPlayer::handleKeyAction(const gui::Event& event) { return p_->handleKeyAction(event); }
bool VideoPlayer::isFullscreen() const { return p_->fullscreen; }
void VideoPlayer::setVolumeMeterEnabled(bool enabled) {
    if (p_->host.settings().video_player_volume_meter) p_->meterOn = enabled;
}
void VideoPlayer::focusViewport() {
    if (p_->root) p_->root->setFocused(p_->viewport);
}
void VideoPlayer::requestRedraw() {
    p_->needsRender = true;
    p_->shownFrame = -1;
}
bool VideoPlayer::refresh() { return p_->renderFrame(); }
uniqptr<VideoPlayerControls> VideoPlayer::createControls(gui::Widget& parent, bool fullscreenEnabled) {
    return std::make_unique<VideoPlayerControls>(*p_, parent, fullscreenEnabled);
}
