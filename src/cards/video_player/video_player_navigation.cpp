// Moving the position (seeks, steps, jumps, gradual rewind and fast forward), speed and pause,
// and the sound feed of each shown frame.

#include <algorithm>
#include <array>
#include <cmath>

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "program/settings.h"
#include "util/audio/audio.h"

void VideoPlayer::P::seekFrame(int target) {
    if (!clip) return;
    if (target >= seekLimit) {
        const int count = clip->frameCount();
        seekLimitReached.emit(count > 0 ? static_cast<float>(target) / static_cast<float>(count) : 0.0f);
    }
    clip->seekFrame(std::min(std::max(target, 0), seekLimit));
}

void VideoPlayer::P::seekTime(float seconds) {
    if (!clip) return;
    seekFrame(static_cast<int>(clip->fps() * seconds));
}

void VideoPlayer::P::prevFrame() {
    if (!clip || !playbackEnabled) return;
    const int current = clip->currentFrame();
    if (current <= 0) return;
    seekFrame(current - 1);
    positionChanged.emit();
}

void VideoPlayer::P::nextFrame() {
    if (!clip || !playbackEnabled) return;
    const int next = clip->currentFrame() + 1;
    if (next >= clip->frameCount()) return;
    seekFrame(next);
    positionChanged.emit();
}

void VideoPlayer::P::seekBackward(float seconds) {
    if (!clip || !playbackEnabled) return;
    const float t = std::max(clip->currentTime() - seconds, 0.0f);
    seekFrame(static_cast<int>(t * clip->fps()));
    positionChanged.emit();
    notifyFrameChanged();
}

void VideoPlayer::P::seekForward(float seconds) {
    if (!clip || !playbackEnabled) return;
    const float t = std::min(clip->currentTime() + seconds, clip->duration());
    seekFrame(static_cast<int>(t * clip->fps()));
    positionChanged.emit();
    notifyFrameChanged();
}

void VideoPlayer::P::seekToRangeStart() {
    if (!clip || !playbackEnabled) return;
    seekFrame(static_cast<int>(rangeStart.value_or(0.0f) * clip->fps()));
    positionChanged.emit();
    notifyFrameChanged();
}

void VideoPlayer::P::seekToRangeEnd() {
    if (!clip || !playbackEnabled) return;
    const float end = rangeEnd.has_value() ? rangeEnd.value() : clip->duration();
    seekFrame(static_cast<int>(end * clip->fps()));
    positionChanged.emit();
    notifyFrameChanged();
}

void VideoPlayer::P::notifyFrameChanged() {
    if (clip) frameChanged.emit();
}

float VideoPlayer::P::gradualStep(int direction) {
    const Settings& settings = host.settings();
    if (!settings.video_player_gradual_seeking) return static_cast<float>(settings.video_player_seeking_step_secs);
    static constexpr std::array<float, 5> Steps{1.0f, 2.0f, 5.0f, 8.0f, 10.0f};
    const u64 now = updateCount;
    if (now - lastSeekPress <= 70 && seekDirection == direction && seekStreak > 0) {
        lastSeekPress = now;
        const float step = Steps[static_cast<std::size_t>(std::min(seekStreak, 4))];
        ++seekStreak;
        return step;
    }
    lastSeekPress = now;
    seekStreak = 1;
    seekDirection = direction;
    return Steps[0];
}

void VideoPlayer::P::rewind() {
    const float step = gradualStep(1);
    if (clip && playbackEnabled) {
        const float t = std::max(clip->currentTime() - step, 0.0f);
        seekFrame(static_cast<int>(t * clip->fps()));
        positionChanged.emit();
        notifyFrameChanged();
    }
    if (options.showPopups) showPopup("video_player_popup_rev", fmt::format("{}s", step));
}

void VideoPlayer::P::fastForward() {
    const float step = gradualStep(0);
    if (clip && playbackEnabled) {
        const float t = std::min(clip->currentTime() + step, clip->duration());
        seekFrame(static_cast<int>(t * clip->fps()));
        positionChanged.emit();
        notifyFrameChanged();
    }
    if (options.showPopups) showPopup("video_player_popup_ff", fmt::format("{}s", step));
}

void VideoPlayer::P::setSpeed(float value) {
    speed = value;
    speedChanged.emit(value);
    if (audio) audio->stopVoice(audioStream);
}

void VideoPlayer::P::setSpeedIfChanged(float value) {
    if (value != speed) setSpeed(value);
}

void VideoPlayer::P::setPaused(bool value) {
    if (options.showPopups) showPopup(value ? "video_player_popup_pause" : "video_player_popup_play", "");
    if (paused != value) {
        paused = value;
        pausedChanged.emit(value);
    }
    playingChanged.emit(!value);
    playTimer.restart();
}

void VideoPlayer::P::setPausedIfChanged(bool value) {
    if (value != paused) setPaused(value);
}

void VideoPlayer::P::showPopup(std::string_view icon, std::string_view text, u8 holdFrames) {
    if (!options.showPopups) return;
    lastPopupIcon = icon;
    lastPopupText = text;
    if (popups) popups->show(icon, text, holdFrames);
}

void VideoPlayer::P::showSpeedPopup() { showPopup("video_player_popup_speed", speedPopupText(speed), 0); }

void VideoPlayer::P::showVolumePopup() {
    showPopup(volumePopupIcon(volume), volumePopupText(volume), VolumePopupHoldFrames);
}

void VideoPlayer::P::showVolumeOrMutedPopup() {
    if (muted) {
        showPopup("video_player_popup_volume_none", "", VolumePopupHoldFrames);
    } else {
        showVolumePopup();
    }
}

// ---- sound ----

std::vector<i16> timeStretchStereo(const std::vector<i16>& samples, float speed) {
    const std::size_t frames = samples.size() / 2;
    const auto n = static_cast<std::size_t>(static_cast<unsigned>(static_cast<float>(samples.size()) / speed * 0.5f));
    std::vector<i16> out(2 * n);
    if (frames == 0) return out;
    if (speed > 1.0f) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t source = std::min(static_cast<std::size_t>(static_cast<float>(i) * speed), frames - 1);
            out[2 * i] = samples[2 * source];
            out[2 * i + 1] = samples[2 * source + 1];
        }
        return out;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float p = n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1) * static_cast<float>(frames);
        const std::size_t e = std::min(static_cast<std::size_t>(p), frames - 1);
        const std::size_t f = e + 1 < frames ? e + 1 : e;
        const float t = p - static_cast<float>(e);
        for (std::size_t c = 0; c < 2; ++c) {
            const float mixed = static_cast<float>(samples[2 * e + c]) * (1.0f - t) +
                                static_cast<float>(samples[2 * f + c]) * t;
            out[2 * i + c] = static_cast<i16>(std::clamp(mixed, -32768.0f, 32767.0f));
        }
    }
    return out;
}

void VideoPlayer::P::feedAudio() {
    if (!frame || frame->sound.empty()) return;
    if (frame->soundId == lastAudioBlock) return;
    if (meterOn) {
        i16 peakL = 0;
        i16 peakR = 0;
        const std::vector<i16>& s = frame->sound;
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            peakL = std::max(peakL, s[i]);
            peakR = std::max(peakR, s[i + 1]);
        }
        left.peak = peakL;
        right.peak = peakR;
    }
    if (volume < 0.01f || muted || audioDisabled) return;
    if (shownFrame == lastAudioFrame) return;
    lastAudioFrame = shownFrame;
    if (speed < 0.2f) return;
    if (!audio) return;
    // Never more than (int)speed + 2 blocks waiting, so that a seek or speed change is heard at once.
    if (audio->queuedBufferCount(audioStream) >= static_cast<int>(speed) + 2) return;
    lastAudioBlock = frame->soundId;
    std::vector<i16> samples = frame->sound;
    for (i16& sample : samples) sample = static_cast<i16>(static_cast<float>(sample) * volume);
    if (speed != 1.0f) samples = timeStretchStereo(samples, speed);
    if (clip && clip->kind() == clip::ClipKind::audio) spectrum.feed(samples);
    audio->queueSamples(audioStream, samples.data(), static_cast<u32>(samples.size()));
}
