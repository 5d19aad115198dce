// A media strip during playback: which media frame its clip shows at a montage frame, when the
// clip is made and released, readiness, the sound it hands over per frame and its faded level.

#include <algorithm>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_context_media.h"
#include "assembling/strip/strip_media.h"
#include "cards/timeline/timeline_types.h"
#include "clip/clip.h"
#include "clip/cut.h"
#include "clip/frame.h"
#include "clip/video.h"
#include "util/co/coro.h"
#include "workspace/workspace.h"

namespace assembling {

namespace {

// The clip answers isAudioOnly only for a sound file; it is sought by time then.
void seekClip(clip::Clip& clip, i64 mediaFrame, float projectRate) {
    if (clip.isAudioOnly()) {
        clip.seekTime(static_cast<float>(mediaFrame) / projectRate);
    } else {
        clip.seekFrame(static_cast<int>(mediaFrame));
    }
}

}  // namespace

void StripMedia::getDuration(StripContext* context, DurationCallback callback) {
    const bool knowsFacts = !media_ || still_ || (durationOriginal_ != 0 && framerateOriginal_);
    if (!context || knowsFacts || knownDuration()) {
        callback(lengthNow());
        return;
    }
    Shared<StripContext> shared = context->shared_from_this();
    co::TaskRunner::spawn(
        manager().workspace().taskRunner(), watchers_,
        [](StripMedia& strip, Shared<StripContext> stripContext, DurationCallback done) -> co::Task<void> {
            co_await strip.fillInitialData(std::move(stripContext));
            done(strip.lengthNow());
        }(*this, std::move(shared), std::move(callback)));
}

u64 StripMedia::lengthNow() {
    if (const std::optional<u64> known = knownDuration()) return *known;
    if (still_) {
        setKnownDuration(StillDuration);
        return StillDuration;
    }
    const u64 frames = lengthFromCutRange();
    if (frames != 0) setKnownDuration(frames);
    return frames;
}

int StripMedia::updateFrame(StripContext& context, i64 frame, Func<void()> done) {
    StripContextMedia& media = context.mediaContext();
    const auto length = static_cast<i64>(lengthNow());
    const i64 position = getPosition();
    if (frame < position || frame >= position + length) {
        // Off screen: the clip's memory goes back until the play head returns.
        if (!media.hasFailed()) media.releaseClip();
        return 1;
    }
    if (media.hasFailed()) return 1;
    media.requestClip(watchers_, [done = std::move(done)](StripContextMedia::ClipResult) mutable {
        if (done) done();
    });
    if (still_ && !stopframeIndex_) return 1;
    const i64 mediaFrame = still_ ? *stopframeIndex_ : mediaFrameAt(frame);
    const float projectRate = manager().framerate();
    media.requestClip(watchers_, [mediaFrame, projectRate](StripContextMedia::ClipResult result) {
        if (result) seekClip(*result.get(), mediaFrame, projectRate);
    });
    return media.clip() ? 0 : 3;
}

bool StripMedia::isFrameReady(StripContext& context) {
    StripContextMedia& media = context.mediaContext();
    if (clipFailed_ || media.hasFailed()) return true;
    if (const Shared<clip::Clip> clip = media.clip()) return clip->isFrameReady();
    Weak<Strip> self = weak_from_this();
    media.requestClip(watchers_, [self](StripContextMedia::ClipResult result) {
        if (result) return;
        if (auto strip = std::dynamic_pointer_cast<StripMedia>(self.lock())) strip->setClipFailed(true);
    });
    return false;
}

bool StripMedia::acquireFrame(StripContext& context, i64) {
    const Shared<clip::Clip> clip = context.mediaContext().clip();
    if (!clip) return false;
    Shared<clip::Frame> frame;
    return clip->acquireFrame(frame);
}

void StripMedia::resetContext(StripContext& context) { context.mediaContext().lastAudioFrame.reset(); }

std::vector<i16> StripMedia::takeAudioSamples(StripContext& context) {
    StripContextMedia& media = context.mediaContext();
    const Shared<clip::Clip> clip = media.clip();
    if (!clip) return {};
    const clip::ClipKind kind = clip->kind();
    if (kind != clip::ClipKind::video && kind != clip::ClipKind::cut) {
        Shared<clip::Frame> frame;
        if (!clip->acquireFrame(frame) || !frame || frame->sound.empty() || frame->soundId == media.audioStamp)
            return {};
        media.audioStamp = frame->soundId;
        return frame->sound;
    }
    const i64 current = clip->currentFrame();
    const i64 first = media.lastAudioFrame ? *media.lastAudioFrame + 1 : current;
    media.lastAudioFrame = current;
    std::vector<i16> samples;
    for (i64 f = first; f <= current; ++f) {
        const clip::FrameAudio sound = kind == clip::ClipKind::video
                                           ? static_cast<clip::Video&>(*clip).frameAudio(static_cast<int>(f))
                                           : static_cast<clip::Cut&>(*clip).frameAudio(static_cast<int>(f));
        const std::size_t count = std::min(sound.length, sound.samples.size());
        samples.insert(samples.end(), sound.samples.begin(),
                       sound.samples.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return samples;
}

float StripMedia::audioVolume(StripContext& context) {
    float gain = volume_.value();
    if (!audioParams_) return gain;
    const Shared<ManagerContext> playback = context.manager_context.lock();
    const TimelineEntity* entity = timelineEntity();
    if (!playback || !entity) return gain;
    const float now = playback->currentTime();
    if (audioParams_->fadeInEnabled.get())
        gain *= std::clamp((now - entity->start) / audioParams_->fadeInDuration.get(), 0.0f, 1.0f);
    if (audioParams_->fadeOutEnabled.get())
        gain *= std::clamp((entity->end - now) / audioParams_->fadeOutDuration.get(), 0.0f, 1.0f);
    return gain;
}

}  // namespace assembling
