// The GUI side of a video clip: the position, the frame store lookups and the hints. Nothing
// here waits for decoding; the frame store is looked at under its lock only.

#include "clip/video.h"

#include <cmath>

#include "clip/video_decoder.h"
#include "clip/video_view.h"
#include "util/ffmpeg/stream_marks.h"
#include "workspace/stand_ins/streaming_video.h"

namespace clip {

void Video::update() { decoder_->downloader.tickStatus(); }

int Video::frameCount() {
    Decoder& d = *decoder_;
    if (d.isLive.load()) {
        const float rate = d.fps.load();
        if (Shared<StreamingVideo> live = view_->liveSource.lock()) {
            const float position = live->livePosition();
            d.duration.store(position);
            d.frameCount.store(static_cast<int>(position * rate));
        } else if (d.downloader.isLive()) {
            if (Optional<float> seconds = d.downloader.liveDuration()) {
                d.frameCount.store(static_cast<int>(seconds.value() * rate));
                d.duration.store(seconds.value());
            }
        } else {
            d.isLive.store(false);
        }
    }
    return d.frameCount.load();
}

bool Video::seekFrame(int frame) {
    const int count = frameCount();
    const int target = frame < count - 1 ? frame : count - 1;
    Decoder& d = *decoder_;
    if (target == d.currentFrame.load()) return false;
    if (!d.frameAccurate.load()) d.clearFrames();
    d.previousFrame.store(d.currentFrame.load());
    d.currentFrame.store(target);
    return true;
}

int Video::currentFrame() { return decoder_->currentFrame.load(); }

float Video::currentTime() {
    const float rate = decoder_->fps.load();
    return rate > 0.0f ? static_cast<float>(decoder_->currentFrame.load()) / rate : 0.0f;
}

float Video::duration() {
    if (decoder_->isLive.load()) frameCount();
    return static_cast<float>(decoder_->duration.load());
}

ClipSize Video::size() {
    const u32 w = static_cast<u32>(std::max(decoder_->width.load(), 0));
    const u32 h = static_cast<u32>(std::max(decoder_->height.load(), 0));
    if (ffmpeg::rotationSwapsAxes(decoder_->rotation)) return {h, w};
    return {w, h};
}

bool Video::isFrameReady() {
    Decoder& d = *decoder_;
    std::lock_guard lock(d.frameMutex);
    if (!d.frameAccurate.load()) return !d.bufferEmpty;
    return d.targetSettledLocked(d.targetFrame());
}

Optional<float> Video::seekProximity() {
    const int last = decoder_->lastDecoded.load();
    const int current = decoder_->currentFrame.load();
    const double distance = last == Decoder::NoFrame ? current : static_cast<double>(current) - last;
    return static_cast<float>(std::max(0.0, 1.0 - std::sqrt(std::abs(distance) * 0.005)));
}

float Video::fps() { return decoder_->fps.load(); }

bool Video::acquireFrame(Shared<Frame>& out) {
    Decoder& d = *decoder_;
    std::lock_guard lock(d.frameMutex);
    if (d.frames.empty()) return false;
    if (!d.frameAccurate.load()) {
        out = d.frames.begin()->second;
        return true;
    }
    const int target = d.targetFrame();
    if (!d.targetSettledLocked(target)) return false;
    // The frame at the target, else the nearest earlier one.
    auto it = d.frames.upper_bound(target);
    if (it == d.frames.begin()) return false;
    out = std::prev(it)->second;
    return true;
}

Shared<media::Media> Video::media() { return view_->media; }

bool Video::isLive() { return decoder_->isLive.load(); }

void Video::setBufferWindow(Optional<int> behind, Optional<int> ahead) {
    if (behind) decoder_->keepBehind.store(behind.value());
    if (ahead) decoder_->keepAhead.store(ahead.value());
}

void Video::setFrameAccurate(bool accurate) { decoder_->frameAccurate.store(accurate); }

void Video::stop() {
    decoder_->stop.store(true);
    decoder_->downloader.markStopped();
}

FrameAudio Video::frameAudio(int frame) {
    Decoder& d = *decoder_;
    std::lock_guard lock(d.frameMutex);
    auto it = d.frames.find(frame);
    if (it == d.frames.end() || it->second->sound.empty()) return {};
    const Frame& stored = *it->second;
    return FrameAudio{stored.sound, stored.sound.size(), stored.soundId};
}

int Video::rotation() const { return decoder_->rotation; }

bool Video::madeByProgram() const { return decoder_->madeByProgram.load(); }

float Video::sampleAspectRatio() const { return decoder_->sampleAspectRatio; }

std::size_t Video::storedFrameCount() {
    std::lock_guard lock(decoder_->frameMutex);
    return decoder_->frames.size();
}

}  // namespace clip
