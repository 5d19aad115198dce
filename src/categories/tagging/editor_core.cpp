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
    runningTags_.clear();
    selected_.clear();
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
    const TimeRange range = placeInstance(window, request.range, overlapping);

    CreatedInstance created;
    created.handle = tagging_->addEntity(makeInstance(tagUuid, range, record));
    created.lastingHighlight = isContinuousInstance(record);
    recent_.push_back(created.handle);
    return created;
}

CreatedInstance TaggingEditorCore::startRunningTag(const InstanceRequest& request, u8 key, std::string caption) {
    CreatedInstance created = createInstance(request);
    runningTags_.push_back({created.handle, key, std::move(caption)});
    return created;
}

std::vector<tagging_data::EntityHandle> TaggingEditorCore::stopRunning(
    const std::function<bool(const RunningTag&)>& which) {
    std::vector<tagging_data::EntityHandle> ended;
    std::vector<RunningTag> stopping;
    std::erase_if(runningTags_, [&](const RunningTag& running) {
        if (!which(running)) return false;
        stopping.push_back(running);
        return true;
    });
    if (stopping.empty()) return ended;
    beginChange();
    for (const RunningTag& running : stopping) {
        tagging_data::TagEntity* entity = tagging_->entities.find(running.instance);
        if (!entity) continue;
        const Optional<db::TagData> record = hooks_.tagByUuid ? hooks_.tagByUuid(entity->tag) : Optional<db::TagData>{};
        // A running instance grows with the playing time until it ends.
        const TimeRange grown{entity->timeStart, std::max(entity->timeEnd, currentTime_)};
        TimeRange range = stoppedRange(grown, record ? &*record : nullptr);
        // The timeline's own limit: never before the start of the video, never reversed.
        range.start = std::max(range.start, 0.0f);
        range.end = std::max(range.end, range.start);
        entity->timeStart = range.start;
        entity->timeEnd = range.end;
        ended.push_back(running.instance);
    }
    return ended;
}

std::vector<tagging_data::EntityHandle> TaggingEditorCore::stopRunningTag(const Uuid& tag) {
    return stopRunning([&](const RunningTag& running) {
        const tagging_data::TagEntity* entity = tagging_->entities.find(running.instance);
        return entity && entity->tag == tag;
    });
}

std::vector<tagging_data::EntityHandle> TaggingEditorCore::stopAllRunningTags() {
    return stopRunning([](const RunningTag&) { return true; });
}

std::vector<tagging_data::EntityHandle> TaggingEditorCore::stopRunningTagsOfKey(u8 key) {
    return stopRunning([key](const RunningTag& running) { return running.key == key; });
}

std::vector<tagging_data::EntityHandle> TaggingEditorCore::assignToInstances(const Uuid& player, const Uuid& label,
                                                                             const Uuid& team) {
    std::vector<tagging_data::EntityHandle> changed;
    const std::vector<tagging_data::EntityHandle>& targets = selected_.empty() ? recent_ : selected_;
    for (const tagging_data::EntityHandle& handle : targets) {
        tagging_data::TagEntity* entity = tagging_->entities.find(handle);
        if (!entity) continue;
        if (assignToInstance(*entity, player, label, team)) changed.push_back(handle);
    }
    return changed;
}

void TaggingEditorCore::setSelected(tagging_data::EntityHandle handle, bool selected) {
    auto it = std::find(selected_.begin(), selected_.end(), handle);
    if (selected && it == selected_.end()) selected_.push_back(handle);
    if (!selected && it != selected_.end()) selected_.erase(it);
}

}  // namespace categories::tagging
