#include "assembling/strip/strip_media.h"

#include <cmath>
#include <limits>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "cards/timeline/timeline.h"
#include "util/float_to_int.h"
#include "workspace/media/assembling.h"
#include "workspace/media/file.h"
#include "workspace/media/media.h"

namespace assembling {

namespace {

// Saturating truncation toward zero to 32 bits (NaN gives 0).
i32 truncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<i32>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<i32>::min();
    return static_cast<i32>(value);
}

}  // namespace

float StripMedia::clampSpeed(float speed) {
    if (std::isnan(speed)) return 1.0f;
    return std::clamp(speed, MinSpeed, MaxSpeed);
}

float StripMedia::clampMultiplier(float multiplier) { return clampSpeed(multiplier); }

std::optional<float> StripMedia::saneFramerate(float rate) {
    if (!(rate >= MinFramerate && rate <= MaxFramerate)) return std::nullopt;
    return rate;
}

StripMedia::StripMedia(Manager& manager, Shared<Track> track)
    : Strip(manager, std::move(track)),
      volume_(manager.animationContext(), frameOffsetSource()),
      opacity_(manager.animationContext(), frameOffsetSource()) {
    volume_.setLimits(0.0f, 32.0f);
    volume_.setUiRange(0.0f, 1.0f);
    volume_.setValue(1.0f);
    opacity_.setLimits(0.0f, 1.0f);
    opacity_.setValue(1.0f);
}

StripMedia::~StripMedia() = default;

Optional<MediaID> StripMedia::mediaId() const {
    if (!media_) return {};
    return media_->id();
}

void StripMedia::setMedia(Shared<media::Media> media) {
    media_ = std::move(media);
    if (media_ && name().empty()) setName(media_->name());
    manager().pruneDependencies();
    if (media_) manager().media().addDepend(media_->id());
    still_ = false;
    if (media_) {
        if (const auto* file = dynamic_cast<const media::File*>(media_.get())) {
            const Optional<media::FileType> kind = file->fileType();
            if (kind == media::FileType::image) still_ = true;
            if (kind == media::FileType::audio) ensureAudioParams();
        }
        if (media_->type() == media::Type::static_drawing) still_ = true;
    }
    if (still_ && !knownDuration()) setKnownDuration(StillDurationOnNewMedia);
    refreshEntity();
}

MediaAudioParams& StripMedia::ensureAudioParams() {
    if (!audioParams_) audioParams_ = std::make_unique<MediaAudioParams>();
    return *audioParams_;
}

void StripMedia::lengthChanged() {
    clearKnownDuration();
    updateEntity();
}

void StripMedia::setCutBegin(i64 frame) {
    cutBegin_ = frame;
    lengthChanged();
}

void StripMedia::setCutEnd(i64 frame) {
    cutEnd_ = frame;
    lengthChanged();
}

void StripMedia::setCutBegin(ManagerContext& context, i64 frame) {
    context.getStripContext(*this);
    setCutBegin(frame);
}

void StripMedia::setCutEnd(ManagerContext& context, i64 frame) {
    context.getStripContext(*this);
    setCutEnd(frame);
}

void StripMedia::setStopframe(std::optional<i64> frame) {
    stopframeIndex_ = frame;
    still_ = frame.has_value();
    refreshEntity();
}

void StripMedia::setCustomColor(std::optional<Vec3f> color) {
    if (color == customColor_) return;
    customColor_ = color;
    refreshEntity();
}

void StripMedia::setSpeedValue(float speed) {
    speed_ = clampSpeed(speed);
    lengthChanged();
}

void StripMedia::setMediaFacts(i64 durationOriginal, std::optional<float> framerateOriginal) {
    durationOriginal_ = std::max<i64>(durationOriginal, 0);
    framerateOriginal_ = framerateOriginal ? saneFramerate(*framerateOriginal) : std::nullopt;
    projectSpeedMultiplier_ = framerateOriginal_ ? clampMultiplier(*framerateOriginal_ / manager().framerate()) : 1.0f;
}

void StripMedia::refreshEntity() {
    TimelineEntity* entity = timelineEntity();
    if (!entity) return;
    Timeline& timeline = manager().timeline();
    timeline.setEntityResizable(entity, true);
    // Without a marker colour the bar keeps the timeline's own colour for strips.
    if (customColor_) timeline.setEntityColor(entity, *customColor_);
}

u64 StripMedia::lengthFromCutRange() const {
    const float frames = static_cast<float>(cutEnd_ - cutBegin_) / (speed_ * projectSpeedMultiplier_);
    if (!(frames > 0.0f)) return 0;
    return truncateToUInt64(static_cast<double>(frames));
}

i32 StripMedia::mediaFrameAt(i64 projectFrame) const {
    const float along = effectiveSpeed() * static_cast<float>(projectFrame - getPosition());
    const float begin = static_cast<float>(cutBegin_);
    if (!reversed_) return truncateToInt32(begin + along);
    return truncateToInt32(begin + (static_cast<float>(cutEnd_ - cutBegin_) - along));
}

void StripMedia::shiftKeyframes(i32 frames) {
    Strip::shiftKeyframes(frames);
    if (frames == 0) return;
    opacity_.shiftKeyframes(frames);
    volume_.shiftKeyframes(frames);
}

void StripMedia::animatedProperties(std::vector<AnimatedProperty>& list) {
    Strip::animatedProperties(list);
    list.push_back({&opacity_, "opacity", 0});
    list.push_back({&volume_, "volume", 0});
}

}  // namespace assembling
