#include "categories/tagging/editor_core.h"

#include <algorithm>
#include <utility>

#include "cards/timeline/timeline.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

TaggingEditorCore::TaggingEditorCore(Shared<db::TaggingData> tagging, Hooks hooks)
    : tagging_(std::move(tagging)), hooks_(std::move(hooks)), history_({hooks_.clock, hooks_.save}) {}

bool TaggingEditorCore::undo() {
    if (history_.size() == 0) return false;
    const bool restored = history_.undo(*tagging_);
    // Handles into the old content may name other instances now.
    if (restored) recent_.clear();
    return restored;
}

Optional<TimeRange> TaggingEditorCore::documentRowOverlap(const Uuid& tag, TimeRange probe) {
    for (const tagging_data::EntityRef& ref : tagging_->entitiesByTime(tag)) {
        const TimeRange range{ref.entity->timeStart, ref.entity->timeEnd};
        // The timeline's own test: bars that only touch do not overlap.
        if (timelineRangesOverlap(range.start, range.end, probe.start, probe.end)) return range;
    }
    return {};
}

CreatedInstance TaggingEditorCore::createInstance(const InstanceRequest& request) {
    beginChange();
    const db::TagData* record = request.tag ? &*request.tag : nullptr;
    const float t = currentTime_;
    const Uuid tagUuid = hooks_.uuidOfTag ? hooks_.uuidOfTag(request.tagId) : Uuid{};
    const TimeRange window = tagWindow(t, record);

    TimeRange range = newEventRange(window, request.range, {});
    if (fixedRows_ && !request.range) {
        // Behind the first bar of the row it overlaps, then behind the next one it meets there,
        // until it overlaps none: presses in quick succession (a looping chain) line up instead
        // of piling onto one place. Each step moves the start later, so the row bounds the steps.
        TimeRange probe = overlapProbe(t, record);
        for (u32 step = 0; step <= tagging_->entities.liveCount(); ++step) {
            const Optional<TimeRange> overlapping = hooks_.rowOverlap ? hooks_.rowOverlap(request.tagId, tagUuid, probe)
                                                                      : documentRowOverlap(tagUuid, probe);
            const TimeRange pushed = newEventRange(range, {}, overlapping);
            if (pushed == range) break;
            range = pushed;
            probe = range;
        }
    }

    // Before the start or past the end of the media there is nothing to see: an instance there
    // would carry negative times into exports and render still pictures.
    range = limitToMedia(range, mediaEnd_);

    CreatedInstance created;
    created.handle = tagging_->addEntity(makeEvent(tagUuid, range, record));
    created.lastingHighlight = isContinuousTag(record);
    recent_.push_back(created.handle);
    return created;
}

}  // namespace categories::tagging
