// The seek slider of the controls bar: position display within the play range, scrubbing with
// at most one seek in flight, and the buttons of the player's marks.

#include <cmath>

#include "cards/video_player/video_player_controls.h"
#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/widgets/button.h"
#include "gui/widgets/slider.h"

void VideoPlayerControls::showPosition(float fraction) {
    clip::Clip* clip = player.clip.get();
    if (!clip) return;
    const float d = clip->duration();
    if (player.rangeStart.has_value() && player.rangeEnd.has_value() && d > 0.0f) {
        const float s = player.rangeStart.value();
        const float e = player.rangeEnd.value();
        const float span = (e - s) / d;
        slider_timestamp->setValue(span > 0.0f ? (fraction - s / d) / span : 0.0f);
        return;
    }
    slider_timestamp->setValue(fraction);
}

float VideoPlayerControls::sliderFraction() const {
    clip::Clip* clip = player.clip.get();
    if (!clip) return 0.0f;
    const float value = slider_timestamp->getValue();
    const float d = clip->duration();
    if (player.rangeStart.has_value() && player.rangeEnd.has_value() && d > 0.0f) {
        const float s = player.rangeStart.value();
        const float e = player.rangeEnd.value();
        return s / d + (e - s) / d * value;
    }
    return value;
}

void VideoPlayerControls::onSeekPress() {
    focusViewport();
    player.scrubbing = true;
    pendingSeek = true;
    resetIdle();
}

void VideoPlayerControls::onScrubTick() {
    if (!player.clip || !pendingSeek) return;
    player.seekFrame(static_cast<int>(static_cast<float>(player.clip->frameCount()) * sliderFraction()));
    player.positionChanged.emit();
    pendingSeek = false;
}

void VideoPlayerControls::onFrameShown() { pendingSeek = true; }

void VideoPlayerControls::onSeekDrag() {
    focusViewport();
    player.notifyFrameChanged();
    resetIdle();
}

void VideoPlayerControls::onSeekRelease() {
    focusViewport();
    player.scrubbing = false;
    pendingSeek = false;
    if (player.clip)
        player.seekFrame(static_cast<int>(static_cast<float>(player.clip->frameCount()) * sliderFraction()));
    player.seekReleased.emit();
    updateTimeText();
}

void VideoPlayerControls::layoutSeekSlider() {
    Shared<gui::Widget> parent = slider_timestamp->parent.lock();
    if (!parent) return;
    slider_timestamp->setRect({12.0f, 0.0f}, {parent->dimensions.x - 24.0f, 20.0f});
    player.needsRender = true;
    player.marksDirty = true;
}

void VideoPlayerControls::rebuildMarks() {
    marksStrip_->clearChildren();
    clip::Clip* clip = player.clip.get();
    if (!clip) return;
    const float width = slider_timestamp->dimensions.x;
    const float d = clip->duration();
    for (VideoPlayerMark* mark : player.marks) {
        auto b = gui::makeChild<gui::Button>(*marksStrip_);
        b->setBackgroundColor(mark->colour);
        b->setTooltipText(mark->label, false);
        b->setHitMargin({8.0f, 0.0f});
        const int frame = mark->frame;
        b->setOnClick(watchers, [this, frame] { seekToMark(frame); });
        const float x = d > 0.0f ? clip->frameToTime(frame) / d * width - 4.0f : -4.0f;
        b->setRect({x, 0.0f}, {8.0f, 20.0f});
    }
}

void VideoPlayerControls::seekToMark(int frame) {
    if (!player.clip) return;
    player.seekFrame(frame);
    player.positionChanged.emit();
}
