// What a media strip learns from its media's clip: the whole media's length and frame rate, the
// speed multiplier into the montage's rate, and the spans handed to analysis.

#include <algorithm>
#include <cmath>

#include "assembling/manager/manager.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_context_media.h"
#include "assembling/strip/strip_media.h"
#include "clip/clip.h"
#include "util/co/coro.h"
#include "util/float_to_int.h"
#include "util/log.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace assembling {

namespace {

// About 100 hours at 30 frames per second: more is a broken container, not a film.
constexpr i64 MaxSourceFrames = 10'799'999;
constexpr i64 FallbackFrames = 30;
constexpr float FallbackFramerate = 30.0f;

}  // namespace

std::pair<i64, float> Manager::clipLengthInProjectFrames(const Shared<clip::Clip>& clip) const {
    const float ratio = clip->fps() / framerate();
    return {truncateToInt64(static_cast<double>(static_cast<float>(clip->frameCount()) / ratio)), ratio};
}

co::Task<EmptyType> StripMedia::fillInitialData(Shared<StripContext> context) {
    if (!media_ || still_ || (durationOriginal_ != 0 && framerateOriginal_)) co_return EmptyType{};
    log::write(log::Debug, "Filling strip initial data (name: {})", name());
    StripContextMedia::ClipResult result = co_await context->mediaContext().getClipCoro(watchers_);
    const float projectRate = manager().framerate();
    if (result) {
        const Shared<clip::Clip>& clip = result.get();
        if (clip->isAudioOnly()) {
            durationOriginal_ = std::max<i64>(1, truncateToInt64(static_cast<double>(projectRate * clip->duration())));
            framerateOriginal_ = FallbackFramerate;
            cutBegin_ = 0;
            cutEnd_ = 0;
        } else {
            durationOriginal_ = clip->frameCount();
            framerateOriginal_ = saneFramerate(clip->fps());
            if (durationOriginal_ < 1 || durationOriginal_ > MaxSourceFrames || !framerateOriginal_) {
                log::write(log::Warn, "Invalid source clip duration: {} frames", durationOriginal_);
                durationOriginal_ = 1;
                framerateOriginal_ = 1.0f;
            }
        }
        if (clip->kind() != clip::ClipKind::audio) projectSpeedMultiplier_ = clampMultiplier(clip->fps() / projectRate);
    } else {
        durationOriginal_ = FallbackFrames;
        framerateOriginal_ = FallbackFramerate;
    }
    if (cutBegin_ == 0 && cutEnd_ == 0) cutEnd_ = durationOriginal_;
    lengthChanged();
    co_return EmptyType{};
}

void StripMedia::getOriginalDuration(Shared<StripContext> context, Func<void(i64)> callback) {
    if (!context) {
        callback(durationOriginal_);
        return;
    }
    co::TaskRunner::spawn(
        manager().workspace().taskRunner(), watchers_,
        [](StripMedia& strip, Shared<StripContext> stripContext, Func<void(i64)> done) -> co::Task<void> {
            co_await strip.fillInitialData(std::move(stripContext));
            done(strip.durationOriginal_);
        }(*this, std::move(context), std::move(callback)));
}

std::optional<MediaAnalysisRange> StripMedia::analysisRange() const {
    if (!media_ || !framerateOriginal_) return std::nullopt;
    const Optional<MediaUuid> uuid = media_->cloudUuid();
    if (!uuid || uuid->isNull()) return std::nullopt;
    const float rate = *framerateOriginal_;
    return MediaAnalysisRange{*uuid, static_cast<float>(cutBegin_) / rate, static_cast<float>(cutEnd_) / rate};
}

}  // namespace assembling
