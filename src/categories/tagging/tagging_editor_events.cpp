// Operations on tagged events as a whole: removal (with the tag's row going with its last event),
// synchronising the tagging onto one event, the selection in a chosen order, the event clipboard
// and the manual mode's create key.

#include <algorithm>

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "categories/tagging/event_order.h"
#include "categories/tagging/manual_tag_gesture.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "gui/popups/message_box.h"
#include "gui/root.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

// Bulk removals ask above this many events.
constexpr std::size_t RemoveWithoutAsking = 5;

}  // namespace

void TaggingEditorPimpl::removeEvent(tagging_data::EntityHandle handle) {
    tagListPanel_->removeInstanceCells(handle);
    const tagging_data::TagEntity* event = tagging_->entities.find(handle);
    if (!event) return;
    if (!index_->entityOf(handle)) return;
    const Uuid tag = event->tag;
    index_->remove(handle);
    refreshAll_ = true;
    std::erase_if(runningTags_, [&](const RunningTag& record) { return record.handle == handle; });
    const tagging_data::EntityHandle handles[] = {handle};
    tagging_->removeEntities(handles);
    tagging_->markChanged();
    tagListPanel_->markDirty();
    const std::vector<tagging_data::EntityRef>* left = eventsOfTag(tag);
    if (left && !left->empty()) return;
    // The tag's last event: its row and header go with it.
    tagging_->removeTagFromOrder(tag);
    tagListPanel_->refresh({});
    if (bottomBar_) bottomBar_->rebuildTracksView();
}

// The tag edit popup's remove button: an undoable removal of its one event.
void TaggingEditorPimpl::removeInstance(tagging_data::EntityHandle handle) {
    beginChange();
    removeEvent(handle);
}

void TaggingEditorPimpl::removeEvents(std::vector<tagging_data::EntityHandle> handles, bool ask) {
    if (ask && handles.size() > RemoveWithoutAsking && root_) {
        // The box's text is a view: the translation must outlive the call.
        const std::string text = program_.translate("REMOVE_ARE_YOU_SURE");
        gui::MessageBoxYesNoParams params;
        params.text = text;
        gui::createMessageBoxYesNo(
            *root_, watcherMaster_,
            [this, handles = std::move(handles)](bool yes) mutable {
                if (yes) removeEvents(std::move(handles), false);
            },
            params);
        return;
    }
    for (const tagging_data::EntityHandle& handle : handles) removeEvent(handle);
}

void TaggingEditorPimpl::synchronizeToEvent(tagging_data::EntityHandle handle) {
    const tagging_data::TagEntity* event = tagging_->entities.find(handle);
    if (!event) return;
    const float delta = currentTime() - event->timeStart;
    for (TimelineEntity* entity : timeline_->allEntities()) {
        // The timeline reports the shift as a move, and the write-back stores it in the event.
        timeline_->setEntityRange({entity, entity->start + delta, entity->end + delta, false, true, nullptr, false});
        const tagging_data::EntityHandle moved = index_->handleOf(entity->owner());
        if (tagging_->entities.isValid(moved)) markEventChanged(moved);
    }
    redrawTimeline();
}

std::vector<tagging_data::EntityHandle> TaggingEditorPimpl::orderedSelection(bool byTagOrder) const {
    std::vector<tagging_data::EntityHandle> selected = selectedEventHandles();
    std::erase_if(selected, [this](const auto& handle) { return !tagging_->entities.isValid(handle); });
    sortEvents(selected, *tagging_, byTagOrder);
    return selected;
}

void TaggingEditorPimpl::copyEvents() {
    clipboard_.clear();
    for (const tagging_data::EntityHandle& handle : selectedEventHandles()) {
        if (const tagging_data::TagEntity* event = tagging_->entities.find(handle)) clipboard_.push_back(*event);
    }
}

void TaggingEditorPimpl::pasteAtCurrentTime() {
    if (clipboard_.empty()) return;
    float earliest = clipboard_.front().timeStart;
    for (const tagging_data::TagEntity& copy : clipboard_) earliest = std::min(earliest, copy.timeStart);
    const float shift = currentTime() - earliest;
    beginChange();
    deselectAll();
    for (tagging_data::TagEntity copy : clipboard_) {
        copy.timeStart += shift;
        copy.timeEnd += shift;
        // A comment belongs to the event it was written for; the copy starts without one.
        copy.commentId.reset();
        const tagging_data::EntityHandle handle = tagging_->addEntity(std::move(copy));
        placeEvent(handle, true);
        setInstanceSelected(handle, true);
        markEventChanged(handle);
    }
    tagging_->markChanged();
    tagListPanel_->markDirty();
}

void TaggingEditorPimpl::runManualCreateKey() {
    beginChange();
    deselectAll();
    clearRecentlyCreated();
    if (manualGesture_->isOpen()) {
        manualGesture_->finish(*this);
        return;
    }
    resumeVideo();
    manualGesture_->start(*this);
}

}  // namespace categories::tagging
