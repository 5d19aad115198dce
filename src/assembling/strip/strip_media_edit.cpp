// A media strip under editing: trimming an edge changes the cut range (the strip never
// stretches), a slower speed pushes the later strips of its row, copies take every setting,
// and a new project frame rate makes the strip learn its media's length again.

#include <algorithm>
#include <cmath>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_media.h"
#include "cards/timeline/timeline.h"
#include "util/float_to_int.h"

namespace assembling {

void StripMedia::rememberRange() { editSnapshot_ = {getPosition(), cutBegin_, cutEnd_}; }

void StripMedia::resetMediaRange(bool cutRangeToo) {
    durationOriginal_ = 0;
    if (cutRangeToo) {
        cutBegin_ = 0;
        cutEnd_ = 0;
    }
}

void StripMedia::applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) {
    const TimelineEditState& state = manager().timeline().editState();
    MediaTrim trim;
    trim.ownEntity = state.anchor == &entity || state.anchor == nullptr;
    trim.startEdge = state.dragLeftEdge;
    trim.endEdge = state.dragRightEdge;
    trim.offsetSeconds = state.dragDelta;
    applyTrim(context, entity, trim);
}

void StripMedia::applyTrim(ManagerContext* context, const TimelineEntity& entity, const MediaTrim& trim) {
    if (still_) {
        setKnownDuration(truncateToUInt64(static_cast<double>(manager().framerate() * (entity.end - entity.start))));
        setPositionFromRange(context, entity);
        return;
    }
    if (context) context->getStripContext(*this);
    const bool knowsMedia = durationOriginal_ != 0 && framerateOriginal_.has_value();
    const bool startOnly = trim.startEdge && !trim.endEdge;
    const bool endOnly = trim.endEdge && !trim.startEdge;
    if (!trim.ownEntity || !(startOnly || endOnly) || (!trim.splitting && !knowsMedia)) {
        if (!trim.splitting) setPositionFromRange(context, entity);
        return;
    }
    const float rate = framerateOriginal_.value_or(manager().framerate());
    if (startOnly) {
        const i64 begin = truncateToInt64(
            static_cast<double>(trim.offsetSeconds * rate + static_cast<float>(editSnapshot_.cutBegin)));
        cutBegin_ = std::clamp<i64>(begin, 0, std::max<i64>(cutEnd_ - 1, 0));
        lengthChanged();
        // Dragged before the media's first frame: the strip stays where it starts.
        if (begin >= 0) {
            setPosition(truncateToInt64(static_cast<double>(manager().framerate() * trim.offsetSeconds +
                                                            static_cast<float>(editSnapshot_.position))));
            updateEntity();
        }
        return;
    }
    i64 end = truncateToInt64(
        static_cast<double>(trim.offsetSeconds * rate + static_cast<float>(editSnapshot_.cutEnd)));
    end = std::max(end, cutBegin_ + 1);
    if (knowsMedia) end = std::min(end, durationOriginal_);
    cutEnd_ = end;
    lengthChanged();
}

void StripMedia::setSpeed(const Shared<StripContext>& context, float speed) {
    speed = clampSpeed(speed);
    if (speed == speed_) return;
    const float oldSpeed = speed_;
    const i64 oldEnd = getPosition() + static_cast<i64>(lengthNow());
    speed_ = speed;
    lengthChanged();
    if (context) {
        if (Shared<ManagerContext> playback = context->manager_context.lock())
            manager().dropStripAudio(playback, *this);
    }
    if (oldSpeed <= speed) return;
    // Longer now: the strips after it on its row move later by as much; a faster strip leaves a gap.
    const i64 newEnd = getPosition() + static_cast<i64>(lengthNow());
    const TimelineEntity* own = timelineEntity();
    if (!own) return;
    for (const Shared<Strip>& other : manager().strips()) {
        if (other.get() == this || !other->timelineEntity()) continue;
        if (other->timelineEntity()->track != own->track || other->getPosition() <= getPosition()) continue;
        other->setPosition(other->getPosition() + (newEnd - oldEnd));
    }
}

void StripMedia::copySettingsFrom(const Strip& source) {
    Strip::copySettingsFrom(source);
    const auto* from = dynamic_cast<const StripMedia*>(&source);
    if (!from) return;
    const bool other = from != this;
    setMedia(from->media_);
    cutBegin_ = from->cutBegin_;
    speed_ = from->speed_;
    cutEnd_ = from->cutEnd_;
    pitchRenderMode_ = from->pitchRenderMode_;
    reversed_ = from->reversed_;
    blendAdd_ = from->blendAdd_;
    compositionData_ = from->compositionData_;
    if (other) {
        opacity_ = from->opacity_;
        volume_ = from->volume_;
    }
    still_ = from->still_;
    if (other) {
        stopframeIndex_ = from->stopframeIndex_;
        customColor_ = from->customColor_;
        localBurnoutData_ = from->localBurnoutData_;
        framerateOriginal_ = from->framerateOriginal_;
    }
    durationOriginal_ = from->durationOriginal_;
    projectSpeedMultiplier_ = from->projectSpeedMultiplier_;
    if (const std::optional<u64> length = from->knownDuration()) setKnownDuration(*length);
    updateEntity();
    refreshEntity();
}

}  // namespace assembling
