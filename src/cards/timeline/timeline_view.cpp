// The timeline view's model: time source, frame/pixel/time mapping, zoom, scroll, cursor, seeks,
// the own playback and the saved view state.

#include <algorithm>
#include <cmath>

#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_clip.h"
#include "cards/timeline/timeline_view_state.h"
#include "cards/video_player/player_host.h"
#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/slider.h"
#include "program/settings.h"
#include "util/json/object.h"
#include "util/json/value.h"
#include "util/render/shape.h"
#include "util/str/value_text.h"
#include "util/ticks.h"

namespace {

float clampZoom(float value) {
    return std::clamp(value, TimelineView::MinPixelsPerFrame, TimelineView::MaxPixelsPerFrame);
}

}  // namespace

Shared<TimelineView> TimelineView::create(TimelineViewOptions options) {
    return std::make_shared<TimelineView>(std::move(options));
}

TimelineView::TimelineView(TimelineViewOptions options) : program_(options.program), p_(std::make_unique<Pimpl>()) {
    Pimpl& p = *p_;
    p.parent = Shared<gui::Widget>(options.parent);
    p.clip = std::move(options.clip);
    p.bar = options.bar;
    if (gui::Root* root = p.parent->root.get()) p.textColour = root->getColor("text");
    p.surface = gui::makeChild<gui::Custom>(*p.parent);
    p.surface->setWidthFromParent(0.0f);
    p.surface->setHeightFromParent(0.0f);
    p.surface->setOnDraw(p.watchers, [this](gui::Painter& painter) { drawRuler(painter); });
    p.surface->addListener(p.eventListener, [this](const gui::Event& event) { return handleEvent(event); });
    buildBar(options.bar);
    p.timeText = str::formatTimeRange(0.0f, {}, true);
    p.surface->invalidate();
    setPixelsPerFrame(p.pixelsPerFrame);
    selectBand();
}

TimelineView::~TimelineView() {
    Pimpl& p = *p_;
    p.autoScrollTick.disconnect();
    p.playTick.disconnect();
    p.eventListener.disconnect();
    p.watchers.cancelAll();
    // Areas outliving their view must not reach back into it.
    for (TimelineArea* area : p.areas) area->forgetView();
    p.areas.clear();
}

// ---- time source ----

u32 TimelineView::currentFrame() const {
    if (auto timing = timeline_clip::timing(p_->clip)) return timing->currentFrame;
    return p_->ownFrame;
}

u32 TimelineView::frameCount() const {
    if (auto timing = timeline_clip::timing(p_->clip)) return timing->frameCount;
    return p_->ownFrameCount;
}

float TimelineView::fps() const {
    if (auto timing = timeline_clip::timing(p_->clip)) return timing->fps;
    return p_->fallbackFps;
}

std::pair<float, float> TimelineView::durationSeconds() const {
    const float rate = fps();
    return {static_cast<float>(frameCount()) / rate, rate};
}

void TimelineView::setFallbackFps(float value) { p_->fallbackFps = value; }

void TimelineView::setFallbackFrameCount(i32 count) { p_->ownFrameCount = static_cast<u32>(std::max(count, 0)); }

// ---- mapping ----

float TimelineView::pixelsPerFrame() const { return p_->pixelsPerFrame; }
float TimelineView::scrollPosition() const { return p_->scroll; }
float TimelineView::visibleFrames() const { return p_->parent->dimensions.x / p_->pixelsPerFrame; }
float TimelineView::frameToPixel(i32 frame) const {
    return (static_cast<float>(frame) - p_->scroll) * p_->pixelsPerFrame;
}
float TimelineView::cursorPixel() const {
    return (static_cast<float>(p_->framePosition) - p_->scroll) * p_->pixelsPerFrame;
}
i32 TimelineView::pixelToFrame(float x) const { return static_cast<i32>(x / p_->pixelsPerFrame + p_->scroll); }
float TimelineView::timeToPixel(float seconds) const { return (fps() * seconds - p_->scroll) * p_->pixelsPerFrame; }
float TimelineView::pixelToTime(float x) const {
    return (p_->scroll * p_->pixelsPerFrame + x) / (fps() * p_->pixelsPerFrame);
}
float TimelineView::hoverTime() const { return p_->hoverTime; }
bool TimelineView::isScrubbing() const { return p_->scrubbing; }
gui::Widget& TimelineView::widget() const { return *p_->parent; }
bool TimelineView::isScrollClampedAtZero() const { return !program_->settings().timeline_before_zero; }
i32 TimelineView::framePosition() const { return p_->framePosition; }

// ---- zoom ----

void TimelineView::selectBand() {
    Pimpl& p = *p_;
    if (p.pixelsPerFrame >= 2.0f) {
        p.band = TimelineZoomBand::fine;
        p.meshFrames = 100.0f;
    } else if (p.pixelsPerFrame >= 0.2f) {
        p.band = TimelineZoomBand::middle;
        p.meshFrames = 1000.0f;
    } else {
        p.band = TimelineZoomBand::coarse;
        p.meshFrames = 10000.0f;
    }
    p.meshWidth = p.meshFrames * p.pixelsPerFrame;
}

void TimelineView::setPixelsPerFrame(float value) {
    const float zoom = clampZoom(value);
    if (zoom == p_->pixelsPerFrame) return;
    p_->pixelsPerFrame = zoom;
    selectBand();
}

float TimelineView::meshFrames() const { return p_->meshFrames; }

void TimelineView::zoomToFit() {
    Pimpl& p = *p_;
    p.autoFit = true;
    const float width = p.parent->dimensions.x;
    if (width == 0.0f) {
        p.fitPending = true;
        return;
    }
    p.fitPending = false;
    setPixelsPerFrame(width / (static_cast<float>(frameCount()) + 32.0f));
    setScroll(-16.0f);
    syncZoomSlider();
}

void TimelineView::disableAutoFit() { p_->autoFit = false; }
bool TimelineView::isAutoFit() const { return p_->autoFit; }
bool TimelineView::isFitPending() const { return p_->fitPending; }

void TimelineView::zoomBy(std::optional<Vec2f> anchor, float factor) {
    Pimpl& p = *p_;
    const float width = p.parent->dimensions.x;
    const float oldZoom = p.pixelsPerFrame;
    const float newZoom = clampZoom(oldZoom * (1.0f + factor));
    const float oldVisible = width / oldZoom;
    float newVisible = oldVisible;
    if (newZoom != oldZoom) {
        setPixelsPerFrame(newZoom);
        newVisible = width / newZoom;
    }
    const float left = p.parent->getAbsolutePosition().x;
    float anchorX = left;
    if (program_->settings().timeline_zoom_relative_cursor) anchorX = anchor ? anchor->x : left + width / 2.0f;
    float fraction = width > 0.0f ? (anchorX - left) / width : 0.0f;
    fraction = std::max(fraction, -p.scroll / newVisible);
    fraction = std::min(fraction, (static_cast<float>(frameCount()) - p.scroll) / newVisible);
    setScroll(p.scroll + fraction * (oldVisible - newVisible));
    syncZoomSlider();
    p.parent->invalidate();
}

float TimelineView::zoomToSliderValue(float zoom) { return 2.0f * std::pow(zoom, 0.25f) / 2.236068f - 0.3f; }

void TimelineView::syncZoomSlider() {
    Shared<gui::Slider> slider = p_->zoomSlider.lock();
    if (!slider) return;
    const float v = zoomToSliderValue(p_->pixelsPerFrame);
    if (frameCount() != 0 && !std::isnan(v)) slider->setValue(v);
}

void TimelineView::onZoomSliderChanged(float value) {
    Pimpl& p = *p_;
    p.autoFit = false;
    const float oldZoom = p.pixelsPerFrame;
    if (frameCount() != 0) setPixelsPerFrame(25.0f * std::pow(value * 0.5f + 0.15f, 4.0f));
    const float newZoom = p.pixelsPerFrame;
    setScroll(p.scroll + (static_cast<float>(p.framePosition) - p.scroll) * (1.0f - oldZoom / newZoom));
    centerOnCurrentFrame();
}

// ---- scroll and cursor ----

void TimelineView::setScroll(float frames) {
    Pimpl& p = *p_;
    // Not a number becomes 0 also when the ruler may scroll before frame 0: a NaN scroll would
    // spread into every mapping of the view and of the rows drawn against it.
    float value = std::isnan(frames) ? 0.0f : frames;
    if (program_->settings().timeline_before_zero) {
        value = std::max(value, -(p.parent->dimensions.x / p.pixelsPerFrame));
    } else {
        value = std::max(value, 0.0f);
    }
    if (value == p.scroll) return;
    p.scroll = value;
    p.surface->invalidate();
    scrollSignal.emit();
}

void TimelineView::centerOn(float frame) { setScroll(frame - visibleFrames() / 2.0f); }

void TimelineView::centerOnCurrentFrame() { centerOn(static_cast<float>(currentFrame())); }

void TimelineView::setFollowCursor(bool follow) { p_->followCursor = follow; }

void TimelineView::setFrame(i32 frame) {
    Pimpl& p = *p_;
    if (frame == p.framePosition) return;
    p.framePosition = frame;
    if (p.followCursor) {
        const i32 first = static_cast<i32>(p.scroll);
        const i32 shown = static_cast<i32>(p.parent->dimensions.x / p.pixelsPerFrame);
        if (frame < first) {
            setScroll(static_cast<float>(frame));
        } else if (frame > first + shown) {
            setScroll(static_cast<float>(frame - shown));
        }
    }
    p.timeText = str::formatTimeRange(static_cast<float>(frame) / fps(), {}, true);
    p.surface->invalidate();
}

// ---- seeking ----

void TimelineView::seekOwnOrClip(u32 frame) {
    if (timeline_clip::seek(p_->clip, frame)) return;
    p_->ownFrame = frame;
    p_->ownFrameCount = std::max(p_->ownFrameCount, frame + 1);
}

void TimelineView::seekFrame(u32 frame, bool notify) {
    seekOwnOrClip(frame);
    if (notify) seekSignal.emit();
}

void TimelineView::seekTime(float seconds, bool notify) {
    const float frames = fps() * seconds;
    seekFrame(frames > 0.0f ? static_cast<u32>(std::min(frames, 4294967040.0f)) : 0u, notify);
}

void TimelineView::goToStart() {
    seekOwnOrClip(0);
    centerOn(static_cast<float>(currentFrame()));
    seekSignal.emit();
}

void TimelineView::goToEnd() {
    const u32 n = frameCount();
    const u32 target = n > 0 ? n - 1 : 0;
    if (!timeline_clip::seek(p_->clip, target)) {
        p_->ownFrame = target;
        p_->ownFrameCount = std::max(p_->ownFrameCount, n);
    }
    centerOn(static_cast<float>(currentFrame()));
    seekSignal.emit();
}

void TimelineView::seekToHover() {
    Pimpl& p = *p_;
    const float frames = fps() * p.hoverTime;
    i64 frame = frames > 0.0f ? static_cast<i64>(std::min(frames, 2147483520.0f)) : 0;
    if (!p.seekPastEnd) frame = std::max<i64>(0, std::min<i64>(frame, static_cast<i64>(frameCount()) - 1));
    seekOwnOrClip(static_cast<u32>(frame));
    setFrame(static_cast<i32>(frame));
    seekSignal.emit();
    const float left = p.parent->getAbsolutePosition().x;
    const float width = p.parent->dimensions.x;
    const float x = pointer().x;
    if (x < left + 0.05f * width || x > left + 0.95f * width) {
        connectEdgeScroll();
    } else {
        p.autoScrollTick.disconnect();
    }
}

void TimelineView::togglePlayback() {
    Pimpl& p = *p_;
    p.isPlaying = !p.isPlaying;
    if (Shared<gui::Button> button = p.playButton.lock()) {
        button->setIcon(p.isPlaying ? "icons/video_pause.webp" : "icons/video_play.webp", 0.6f);
    }
    playingSignal.emit(p.isPlaying);
    p.playStartMs = p.clockMs();
    p.playStartFrame = currentFrame();
    if (gui::Root* root = p.parent->root.get(); root && root->onFrame) {
        root->onFrame->connect(p.playTick, [this] { playTick(); });
    }
}

bool TimelineView::isPlaying() const { return p_->isPlaying; }

void TimelineView::setPlaybackClock(u64 (*clockMs)()) { p_->clockMs = clockMs ? clockMs : &getTicksMs; }

void TimelineView::playTick() {
    Pimpl& p = *p_;
    if (!p.isPlaying) {
        p.playTick.disconnect();
        return;
    }
    const double elapsed = static_cast<double>(p.clockMs() - p.playStartMs);
    const u32 frame = static_cast<u32>(fps() * elapsed / 1000.0 + static_cast<double>(p.playStartFrame));
    seekOwnOrClip(frame);
    setFrame(static_cast<i32>(frame));
    centerOn(static_cast<float>(frame));
    seekSignal.emit();
}

// ---- areas and controls ----

void TimelineView::attachArea(TimelineArea* area) {
    auto& areas = p_->areas;
    if (std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
}

void TimelineView::detachArea(TimelineArea* area) {
    auto& areas = p_->areas;
    areas.erase(std::remove(areas.begin(), areas.end(), area), areas.end());
}

const std::vector<TimelineArea*>& TimelineView::areas() const { return p_->areas; }

void TimelineView::setSeekPastEnd(bool value) { p_->seekPastEnd = value; }

Shared<gui::Slider> TimelineView::zoomSlider() const { return p_->zoomSlider.lock(); }

void TimelineView::removePlayButton() {
    if (Shared<gui::Button> button = p_->playButton.lock()) button->removeFromParent();
    p_->playButton.reset();
}

// ---- saved state ----

void TimelineView::saveState(ojson::Object& out) const {
    out.setInt32("version", 1);
    out.setFloat("pixels_per_frame", p_->pixelsPerFrame);
    out.setInt32("frame_position", p_->framePosition);
    out.setFloat("scroll_position", p_->scroll);
}

bool TimelineView::loadState(const ojson::Object& in) {
    // The text comes from a stored montage: any value that is not a finite number of the right
    // kind leaves the view as it is, so a damaged document cannot put the view out of range.
    double version = 0;
    if (!in.readNumber("version", version) || !std::isfinite(version) || std::trunc(version) != 1.0) return false;
    double zoom = 0;
    double frame = 0;
    double scroll = 0;
    const bool hasZoom = in.find("pixels_per_frame") != nullptr;
    const bool hasFrame = in.find("frame_position") != nullptr;
    const bool hasScroll = in.find("scroll_position") != nullptr;
    if (hasZoom && (!in.readNumber("pixels_per_frame", zoom) || !std::isfinite(zoom))) return false;
    if (hasFrame && (!in.readNumber("frame_position", frame) || !std::isfinite(frame) || frame < -2147483648.0 ||
                     frame > 2147483647.0)) {
        return false;
    }
    if (hasScroll && (!in.readNumber("scroll_position", scroll) || !std::isfinite(scroll))) return false;
    if (hasZoom) {
        p_->autoFit = false;
        setPixelsPerFrame(static_cast<float>(std::clamp(zoom, 0.002, 8.0)));
    }
    if (hasFrame) {
        const i32 position = static_cast<i32>(frame);
        timeline_clip::seek(p_->clip, static_cast<u32>(std::max(position, 0)));
        setFrame(position);
    }
    if (hasScroll) setScroll(static_cast<float>(std::clamp(scroll, -1.0e9, 1.0e9)));
    return true;
}
