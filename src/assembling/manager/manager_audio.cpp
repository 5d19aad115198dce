// The montage's sound: each active strip hands over its samples once per frame; they are scaled
// by strip and track volume, played at the media strip's speed, queued per strip, and one
// frame's worth of every full queue is mixed into the frame record. Each track meters its strips'
// own (unscaled) peaks for the level bars.

#include <algorithm>
#include <cmath>

#include "assembling/manager/audio_samples.h"
#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_media.h"
#include "cards/timeline/timeline_types.h"
#include "clip/frame.h"

namespace assembling {

namespace {

constexpr float SilentVolume = 0.001f;
constexpr float UnityGainTolerance = 0.01f;
constexpr float MeterDecay = 0.9f;
constexpr float MeterWeight = 0.25f;

}  // namespace

u64 Manager::audioSamplesPerFrame() const { return samplesPerFrame(framerate_); }

void Manager::updateTrackMeter(Track& track, std::span<const i16> samples) {
    const StereoPeak peak = stereoPeak(samples);
    track.peakSumLeft += peak.left;
    track.peakSumRight += peak.right;
    track.peakCount += 1;
}

void Manager::updateTrackLevels() {
    for (auto& [uuid, track] : tracks_) {
        if (track->peakCount == 0) {
            track->levelLeft *= MeterDecay;
            track->levelRight *= MeterDecay;
            continue;
        }
        const auto count = static_cast<float>(track->peakCount);
        track->levelLeft += MeterWeight * (track->peakSumLeft / count - track->levelLeft);
        track->levelRight += MeterWeight * (track->peakSumRight / count - track->levelRight);
    }
}

void Manager::takeStripAudio(const Shared<ManagerContext>& context, Strip& strip) {
    if (!isStripActive(context, strip)) return;
    auto* media = dynamic_cast<StripMedia*>(&strip);
    if (media && media->isStill()) return;
    const TimelineEntity* entity = strip.timelineEntity();
    // The row the bar lies on decides, even while a drag has not relinked the strip yet.
    const Shared<Track> track = entity && entity->track ? trackForRowUuid(entity->track->uuid) : strip.track;
    if (!track || !track->isAudible()) return;
    Shared<StripContext> stripContext = context->getStripContext(strip);
    if (stripContext->last_frame == context->frame) return;
    std::vector<i16> samples = strip.takeAudioSamples(*stripContext);
    // None yet: the strip may still hand its sound over later in this frame.
    if (samples.empty()) return;
    stripContext->last_frame = context->frame;
    const float volume = strip.audioVolume(*stripContext);
    if (!(volume > SilentVolume)) return;

    std::vector<i16>& buffer = context->audioBuffers[&strip];
    const float gain = volume * track->volume;
    updateTrackMeter(*track, samples);
    if (media && media->getSpeed() != 1.0f) {
        scaleSamples(samples, gain);
        const std::vector<i16> stretched = stretchStereoSamples(samples, media->getSpeed());
        buffer.insert(buffer.end(), stretched.begin(), stretched.end());
        return;
    }
    if (std::fabs(gain - 1.0f) >= UnityGainTolerance) scaleSamples(samples, gain);
    buffer.insert(buffer.end(), samples.begin(), samples.end());
}

bool Manager::mixFrameAudio(const Shared<ManagerContext>& context, Shared<clip::Frame>& slot) {
    auto record = std::make_shared<clip::Frame>();
    record->width = static_cast<int>(resolution_.first);
    record->height = static_cast<int>(resolution_.second);
    slot = record;
    for (auto& [uuid, track] : tracks_) {
        track->peakSumLeft = 0.0f;
        track->peakSumRight = 0.0f;
        track->peakCount = 0;
    }
    // A strip may leave the list while its sound is taken (a failed clip drops nothing here, but
    // the list is walked by copy to stay safe against re-entrant edits).
    const std::vector<Shared<Strip>> strips = strips_;
    for (const Shared<Strip>& strip : strips) takeStripAudio(context, *strip);

    const u64 share = wholeStereoShare(audioSamplesPerFrame(), context->audioRecordsMixed);
    std::size_t longest = 0;
    for (const auto& [strip, buffer] : context->audioBuffers) longest = std::max(longest, buffer.size());
    if (share > 0 && longest >= share) {
        record->sound.assign(share, 0);
        for (auto& [strip, buffer] : context->audioBuffers) {
            if (buffer.size() < share) continue;
            addSaturating(record->sound, std::span<const i16>(buffer.data(), share));
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(share));
        }
        record->soundId = Uuid::random();
        context->audioRecordsMixed += 1;
    }
    updateTrackLevels();
    return true;
}

}  // namespace assembling
