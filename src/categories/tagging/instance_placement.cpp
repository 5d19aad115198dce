#include "categories/tagging/instance_placement.h"

#include <algorithm>

#include "workspace/tags.h"

namespace categories::tagging {

namespace {

// The width of the probe of a continuous instance, which has no length yet.
constexpr float kContinuousProbeLength = 0.01f;

}  // namespace

bool isContinuousInstance(const db::TagData* tag) { return tag == nullptr || tag->cm; }

TimeRange tagWindow(float t, const db::TagData* tag) {
    if (isContinuousInstance(tag)) return {t, t};
    return {t - tag->time_before, t + tag->time_after};
}

TimeRange overlapProbe(float t, const db::TagData* tag) {
    if (isContinuousInstance(tag)) return {t, t + kContinuousProbeLength};
    return tagWindow(t, tag);
}

TimeRange placeInstance(TimeRange window, const Optional<TimeRange>& explicitRange,
                        const Optional<TimeRange>& overlapping) {
    if (explicitRange) return *explicitRange;
    if (overlapping && overlapping->end > window.start) {
        const float start = overlapping->end;
        return {start, std::max(start + kFixedRowMinLength, window.end)};
    }
    return window;
}

tagging_data::TagEntity makeInstance(const Uuid& tag, TimeRange range, const db::TagData* record) {
    tagging_data::TagEntity instance;
    instance.tag = tag;
    instance.timeStart = range.start;
    instance.timeEnd = range.end;
    if (record)
        for (const Uuid& label : record->activation_labels) instance.setLabel({label, {}});
    return instance;
}

TimeRange stoppedRange(TimeRange running, const db::TagData* tag) {
    if (!tag) return running;
    return {running.start + tag->continuous_cutoff_begin, running.end + tag->continuous_cutoff_end};
}

bool assignToInstance(tagging_data::TagEntity& instance, const Uuid& player, const Uuid& label, const Uuid& team) {
    bool any = false;
    if (!player.isNull()) {
        tagging_data::addUniqueUuid(instance.players, player);
        any = true;
    }
    if (!label.isNull()) {
        instance.setLabel({label, {}});
        any = true;
    }
    if (!team.isNull()) {
        instance.team = team;
        any = true;
    }
    return any;
}

}  // namespace categories::tagging
