#include "categories/tagging/event_placement.h"

#include <algorithm>

#include <fmt/format.h>

#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"

namespace categories::tagging {

namespace {

// The width of the probe of a continuous instance, which has no length yet.
constexpr float ContinuousProbeLength = 0.01f;

}  // namespace

bool isContinuousTag(const db::TagData* tag) { return tag == nullptr || tag->cm; }

TimeRange tagWindow(float t, const db::TagData* tag) {
    if (isContinuousTag(tag)) return {t, t};
    return {t - tag->time_before, t + tag->time_after};
}

TimeRange overlapProbe(float t, const db::TagData* tag) {
    if (isContinuousTag(tag)) return {t, t + ContinuousProbeLength};
    return tagWindow(t, tag);
}

TimeRange newEventRange(TimeRange window, const Optional<TimeRange>& explicitRange,
                        const Optional<TimeRange>& overlapping) {
    if (explicitRange) return *explicitRange;
    if (overlapping && overlapping->end > window.start) {
        const float start = overlapping->end;
        return {start, std::max(start + FixedRowMinLength, window.end)};
    }
    return window;
}

TimeRange limitToMedia(TimeRange range, const Optional<float>& mediaEnd) {
    float start = std::max(range.start, 0.0f);
    float end = std::max(range.end, 0.0f);
    if (mediaEnd) {
        const float last = std::max(*mediaEnd, 0.0f);
        start = std::min(start, last);
        end = std::min(end, last);
    }
    return {start, std::max(start, end)};
}

tagging_data::TagEntity makeEvent(const Uuid& tag, TimeRange range, const db::TagData* record) {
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

void growRunningEvents(db::TaggingData& document, std::span<const RunningTag> records, float now,
                       Func<void(tagging_data::EntityHandle)> place) {
    for (const RunningTag& record : records) {
        tagging_data::TagEntity* event = document.entities.find(record.handle);
        if (!event) continue;
        event->timeEnd = std::max(event->timeEnd, now);
        place(record.handle);
    }
}

std::string eventBarCaption(std::string_view tagName, const EventCaptions& captions, const Optional<std::string>& comment) {
    const std::string suffix = comment ? fmt::format(" - {}", *comment) : std::string();
    return fmt::format("{}{}{}{}{}", tagName, captions.first, captions.second, captions.third, suffix);
}

}  // namespace categories::tagging
