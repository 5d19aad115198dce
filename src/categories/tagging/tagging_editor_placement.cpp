// Placing the tagging's events on the editor's timeline: one bar per event, in its tag's row when
// the rows are fixed, else wherever it overlaps nothing; running events growing with the play
// position; and the release of a key ending the hold records it started.

#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/manual_tag_gesture.h"

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/timeline/timeline.h"
#include "program/settings.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

TimelineEntity* TaggingEditorPimpl::placeEvent(tagging_data::EntityHandle handle, bool withCaptions) {
    const tagging_data::TagEntity* event = tagging_->entities.find(handle);
    if (!event) return nullptr;
    const Optional<TagID> tag = tagIdOf(event->tag);
    if (!tag) return nullptr;
    const bool fresh = index_->entityOf(handle) == nullptr;
    TimelineEntity* entity = index_->entityFor(handle);
    // Placed as stored (imported events keep their times); dragging keeps it inside the media.
    // The limits are set on the bar alone: the timeline's setter would clamp the stored range.
    entity->minStartLimit = 0.0f;
    const Optional<float> end = mediaEnd();
    entity->maxEndLimit = end ? std::optional<float>(*end) : std::nullopt;
    timeline_->setEntityRange({entity, event->timeStart, event->timeEnd, false, false});
    if (program_.settings().tagging_editor_fixed_row_index) {
        const u32 row = rowOfTag(*tag).value_or(0);
        // Moving a bar to its own row would put it last in that row.
        if (!entity->track || timeline_->trackIndex(entity->track) != row) {
            timeline_->setEntityRow(entity, static_cast<i32>(row), false);
        }
    } else {
        // A new bar starts alone in a row of its own: it moves up to the first row with room,
        // or every event would keep a row. A placed bar stays where it overlaps nothing.
        timeline_->resolveOverlap(entity, fresh);
    }
    if (!withCaptions) return entity;
    const db::TagData* record = entityCache_->lookupAs<db::TagData>(*tag);
    if (!record) return entity;
    const EventCaptions captions = eventCaptions(handle);
    Optional<std::string> comment;
    std::string text;
    if (event->commentId && tagging_->findComment(*event->commentId, text)) comment = std::move(text);
    timeline_->setEntityColor(entity, {record->color[0], record->color[1], record->color[2]});
    timeline_->setEntityLabel(entity, eventBarCaption(record->name, captions, comment));
    return entity;
}

void TaggingEditorPimpl::extendRunningEvents() {
    manualGesture_->update(*this);
    if (runningTags_.empty()) return;
    growRunningEvents(*tagging_, runningTags_, currentTime(),
                      [this](tagging_data::EntityHandle handle) { placeEvent(handle, false); });
}

std::vector<RunningTag> TaggingEditorPimpl::runningRecordsOfKey(u8 key) const {
    std::vector<RunningTag> records;
    for (const RunningTag& record : runningTags_) {
        if (record.sourceKey && *record.sourceKey == key) records.push_back(record);
    }
    return records;
}

void TaggingEditorPimpl::endHoldRecordsOfKey(u8 key) {
    // A copy: ending records changes the list.
    for (const RunningTag& record : runningRecordsOfKey(key)) {
        const tagging_data::TagEntity* event = tagging_->entities.find(record.handle);
        if (!event) continue;
        if (const Optional<TagID> tag = tagIdOf(event->tag)) endHoldRecordsOfTag(*tag);
    }
}

void TaggingEditorPimpl::rebuildTimeline() {
    index_->clear();
    tagListPanel_->removeAllInstanceCells();
    timeline_->clear();
    for (const tagging_data::EntityRef& ref : tagging_->entitiesByTime()) placeEvent(ref.handle, true);
}

}  // namespace categories::tagging
