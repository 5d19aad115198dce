// The running records of live tagging: asked about when a tag is pressed again, ended when a held
// key, list entry, board button or tag group is released, and taken out when a continuous tag
// stops; plus the panel of running continuous tags and the describe hook their ends offer.

#include "categories/tagging/tagging_editor.h"

#include <algorithm>

#include "cards/entity_list/entity_cache.h"
#include "cards/timeline/timeline.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

bool TaggingEditorPimpl::hasContinuousRecordOfTag(const Uuid& tag) const {
    return std::any_of(runningTags_.begin(), runningTags_.end(), [&](const RunningTag& record) {
        const tagging_data::TagEntity* event = tagging_->entities.find(record.handle);
        return record.continuous && event && event->tag == tag;
    });
}

std::vector<tagging_data::EntityHandle> TaggingEditorPimpl::takeContinuousRecordsOfTag(const Uuid& tag) {
    std::vector<tagging_data::EntityHandle> taken;
    std::erase_if(runningTags_, [&](const RunningTag& record) {
        const tagging_data::TagEntity* event = tagging_->entities.find(record.handle);
        if (!record.continuous || !event || event->tag != tag) return false;
        taken.push_back(record.handle);
        return true;
    });
    return taken;
}

void TaggingEditorPimpl::endHoldRecords(Func<bool(const RunningTag&)> which, bool describe) {
    for (std::size_t i = 0; i < runningTags_.size();) {
        if (runningTags_[i].continuous || !which(runningTags_[i])) {
            ++i;
            continue;
        }
        beginChange();
        const tagging_data::EntityHandle handle = runningTags_[i].handle;
        runningTags_.erase(runningTags_.begin() + static_cast<std::ptrdiff_t>(i));
        if (describe) openTagAndDescribe({handle, {}, true, false});
    }
}

void TaggingEditorPimpl::endHoldRecordsOfTag(TagID tag) {
    const Optional<Uuid> uuid = entityCache_->plainUuidOf(tag);
    if (!uuid) emptyOptionalError();
    endHoldRecords(
        [&](const RunningTag& record) {
            const tagging_data::TagEntity* event = tagging_->entities.find(record.handle);
            return event && event->tag == *uuid;
        },
        true);
}

void TaggingEditorPimpl::endHoldRecordsOfSource(i64 tagGroup) {
    endHoldRecords([&](const RunningTag& record) { return record.tagGroup && *record.tagGroup == tagGroup; }, false);
}

void TaggingEditorPimpl::endContinuousTag(const Uuid& tag) {
    const std::vector<tagging_data::EntityHandle> taken = takeContinuousRecordsOfTag(tag);
    if (!taken.empty()) {
        beginChange();
        const Optional<TagID> id = tagIdOf(tag);
        const db::TagData* record = id ? entityCache_->lookupAs<db::TagData>(*id) : nullptr;
        const float now = currentTime();
        for (const tagging_data::EntityHandle& handle : taken) {
            tagging_data::TagEntity* event = tagging_->entities.find(handle);
            TimelineEntity* entity = index_->entityOf(handle);
            if (!event || !entity) continue;
            timeline_->removeHighlight(entity);
            // It ran up to now even when no frame stretched it since the last one.
            const TimeRange ran{event->timeStart, std::max(event->timeEnd, now)};
            TimeRange range = stoppedRange(ran, record);
            // Never before the start of the video nor past the end of a fixed-length one, never reversed.
            range = limitToMedia(range, mediaEnd());
            event->timeStart = range.start;
            event->timeEnd = range.end;
            placeEvent(handle, false);
            markEventChanged(handle);
            // Described with the range it stopped at, not the one it was running with.
            openTagAndDescribe({handle, {}, true, false});
        }
    }
    refreshRunningTagsPanel();
}

void TaggingEditorPimpl::endAllContinuousTags() {
    std::vector<Uuid> tags;
    for (const RunningTag& record : runningTags_) {
        if (record.continuousTag && std::find(tags.begin(), tags.end(), *record.continuousTag) == tags.end()) {
            tags.push_back(*record.continuousTag);
        }
    }
    for (const Uuid& tag : tags) endContinuousTag(tag);
}

void TaggingEditorPimpl::refreshRunningTagsPanel() {
    Shared<gui::Flow> flow = flowRunningTags_.lock();
    if (!flow) return;
    flow->clearChildren();
    for (const RunningTag& record : runningTags_) {
        const tagging_data::TagEntity* event = tagging_->entities.find(record.handle);
        if (!record.continuous || !event) continue;
        Shared<gui::Button> button = gui::makeChild<gui::Button>(*flow);
        button->setText(record.name);
        button->setAutoWidth(true);
        button->setDimensions({0.0f, 24.0f});
        Vec3f background{0.0f, 0.0f, 0.0f};
        if (const Optional<TagID> id = tagIdOf(event->tag)) {
            if (const db::TagData* tag = entityCache_->lookupAs<db::TagData>(*id)) {
                background = {tag->color[0], tag->color[1], tag->color[2]};
            }
        }
        button->setBackgroundColorRgb(background);
        const bool light = background.x + background.y + background.z > 1.5f;
        button->setTextColorRgb(light ? Vec3f{0, 0, 0} : Vec3f{1, 1, 1});
        button->setOnClick(watcherMaster_, [this, tag = event->tag] { endContinuousTag(tag); });
    }
}

}  // namespace categories::tagging
