#include "categories/tagging/editor_core.h"

#include <algorithm>
#include <utility>

#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

// Both intervals grow by this much before the overlap test, as on the timeline.
constexpr float kOverlapSlack = 0.01f;

bool overlaps(TimeRange a, TimeRange b) {
    return a.start - kOverlapSlack < b.end + kOverlapSlack && b.start - kOverlapSlack < a.end + kOverlapSlack;
}

}  // namespace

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
        if (overlaps(range, probe)) return range;
    }
    return {};
}

CreatedInstance TaggingEditorCore::createInstance(const InstanceRequest& request) {
    beginChange();
    const db::TagData* record = request.tag ? &*request.tag : nullptr;
    const float t = currentTime_;
    const Uuid tagUuid = hooks_.uuidOfTag ? hooks_.uuidOfTag(request.tagId) : Uuid{};
    const TimeRange window = tagWindow(t, record);

    Optional<TimeRange> overlapping;
    if (fixedRows_ && !request.range) {
        const TimeRange probe = overlapProbe(t, record);
        overlapping = hooks_.rowOverlap ? hooks_.rowOverlap(request.tagId, tagUuid, probe)
                                        : documentRowOverlap(tagUuid, probe);
    }
    const TimeRange range = newEventRange(window, request.range, overlapping);

    CreatedInstance created;
    created.handle = tagging_->addEntity(makeEvent(tagUuid, range, record));
    created.lastingHighlight = isContinuousTag(record);
    recent_.push_back(created.handle);
    return created;
}

}  // namespace categories::tagging
