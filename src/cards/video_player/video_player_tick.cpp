// The player's two steps per program frame: the update on the root's frame signal and the tick
// on the window's before-draw signal, and the failure path of playback.

#include <algorithm>
#include <cmath>

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "util/log.h"

void VideoPlayer::P::update() {
    ++updateCount;
    // Key actions reach the player by default. Players that never show controls (the reduced
    // players of a screen with several) leave the focus alone, else the first one to update
    // would take it from the others for ever.
    if (root && !options.controlsStayHidden && !root->getFocused()) root->setFocused(viewport);
    if (!paused) viewport->invalidate();
    if (meterOn) {
        for (LevelMeter* meter : {&left, &right}) {
            meter->held = std::max(meter->peak, static_cast<i16>(static_cast<float>(meter->held) * 0.995f));
            const float peak = static_cast<float>(meter->peak) / 32768.0f;
            meter->level = std::max(peak, 0.1f * peak + 0.9f * meter->level);
        }
    }
    if (clip) {
        try {
            if (clip->currentFrame() != shownFrame || clip->isAudioOnly()) {
                if (clip->isFrameReady()) viewport->invalidate();
                playTimer.setRate(std::fabs(clip->fps() * speed));
            }
        } catch (const std::exception& error) {
            onPlaybackFailure(error);
        }
    }
    if (updateCount % 10 == 0) updateInfoPanel();
    ++idleTicks;
    ++idleTicksNoPointer;
    if (idleTicks > 300 && fullscreen) {
        hideControls();
    } else {
        showControls(false);
    }
}

void VideoPlayer::P::tick() {
    if (needsRender) {
        needsRender = false;
        renderFrame();
    }
    renderedThisTick = false;
    if (!paused) viewport->invalidate();
    if (marksDirty) {
        marksDirty = false;
        marksChanged.emit();
    }
    if (!clip) return;
    try {
        while (clip && playTimer.update(10)) {
            if (scrubbing) scrubTick.emit();
            if (!clip) return;
            if (bufferingSkip > 0) {
                --bufferingSkip;
                // An idle user's progress text is refreshed about once a second, but a frame that
                // has arrived (or a pause) ends the wait at once: else "Buffering" would stay
                // over a picture that plays again, up to a second after every seek back.
                if (idleTicksNoPointer > 59 && !paused && !clip->isFrameReady()) continue;
                bufferingSkip = 0;
            }
            if (!clip->isFrameReady()) {
                if (!paused) {
                    setBuffering(true, clip->seekProximity());
                    bufferingSkip = static_cast<int>(clip->fps());
                } else {
                    setBuffering(false, {});
                }
                continue;
            }
            setBuffering(false, {});
            if (clip->acquireFrame(frame)) {
                if (!infoLogged) {
                    logVideoInfo();
                    infoLogged = true;
                }
                const int current = clip->currentFrame();
                if (current != shownFrame || scrubbing) {
                    shownFrame = current;
                    renderOnce();
                    feedAudio();
                }
            }
            if (paused || scrubbing) continue;
            const int direction = speed < 0.0f ? -1 : 1;
            const float fps = clip->fps();
            const int startFrame = static_cast<int>(fps * rangeStart.value_or(0.0f));
            // A range running past the clip (a tag at the very end of a match, a file shorter than
            // announced) ends with the clip: its seeks stop at the last frame, so playback would
            // otherwise stand there for ever without reaching the range's end.
            const int frameCount = clip->frameCount();
            const int endFrame = rangeEnd.has_value() ? std::min(static_cast<int>(fps * rangeEnd.value()), frameCount)
                                                      : frameCount;
            const int current = clip->currentFrame();
            const int next = current + direction;
            // Reverse playback ends at the range start as forward playback ends at its end;
            // else it would seek the first frame again for ever.
            const bool atEnd = direction > 0 ? next >= endFrame : current <= startFrame;
            if (clip->isLive() || !atEnd) {
                seekFrame(next);
                positionChanged.emit();
                continue;
            }
            if (loop) {
                seekFrame(direction > 0 ? startFrame : std::max(endFrame - 1, startFrame));
            } else if (!paused) {
                setPaused(true);
            }
            endReached.emit();
            positionChanged.emit();
        }
    } catch (const std::exception& error) {
        onPlaybackFailure(error);
    }
}

void VideoPlayer::P::onPlaybackFailure(const std::exception& error) {
    const std::string text = fmt::format("{}: {}", gui::translatedText(*viewport, "VIDEO_PLAYER.PLAYBACK_FAILURE"),
                                         error.what());
    if (Shared<gui::Widget> parent = content.lock()) gui::notify(*parent, gui::NotificationTitle::ERROR, text);
    setClip(nullptr, false, true);
}
