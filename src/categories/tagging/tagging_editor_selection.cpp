// The tagging editor's selection and change marks: the selection is the timeline bars' selected
// flags, mirrored row by row in the tag list; changed events wait in the changed-event set until
// the next update re-places them.

#include "categories/tagging/tagging_editor.h"

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/timeline/timeline.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

std::vector<tagging_data::EntityHandle> TaggingEditorPimpl::selectedEventHandles() const {
    std::vector<tagging_data::EntityHandle> handles;
    for (TimelineEntity* entity : timeline_->allEntities()) {
        if (entity->isSelected()) handles.push_back(index_->handleOf(entity->owner()));
    }
    return handles;
}

bool TaggingEditorPimpl::deselectAll() {
    bool any = false;
    for (TimelineEntity* entity : timeline_->allEntities()) {
        if (!entity->isSelected()) continue;
        timeline_->setEntitySelected(entity, false);
        // One marker forces the refresh pass; the set keeps it once.
        changedEvents_.insert(InvalidEntityHandle);
        tagListPanel_->onInstanceSelectionChanged(index_->handleOf(entity->owner()), false);
        refreshAll_ = true;
        any = true;
    }
    return any;
}

u32 TaggingEditorPimpl::selectAll() {
    u32 count = 0;
    for (TimelineEntity* entity : timeline_->allEntities()) {
        if (entity->isSelected()) continue;
        timeline_->setEntitySelected(entity, true);
        tagListPanel_->onInstanceSelectionChanged(index_->handleOf(entity->owner()), true);
        refreshAll_ = true;
        ++count;
    }
    tagListPanel_->refresh({});
    return count;
}

void TaggingEditorPimpl::setInstanceSelected(tagging_data::EntityHandle handle, bool selected) {
    TimelineEntity* entity = index_->entityOf(handle);
    if (!entity || entity->isSelected() == selected) return;
    timeline_->setEntitySelected(entity, selected);
    tagListPanel_->onInstanceSelectionChanged(handle, selected);
    refreshAll_ = true;
    markEventChanged(handle);
}

void TaggingEditorPimpl::markEventChanged(tagging_data::EntityHandle handle) {
    if (!tagging_->entities.isValid(handle)) return;
    if (!changedEvents_.insert(handle).second) return;
    redrawTimeline();
}

void TaggingEditorPimpl::clearRecentlyCreated() { core_.clearRecentInstances(); }

void TaggingEditorPimpl::setTagListSelected(TimelineEntity* entity, bool selected) {
    if (!entity) return;
    tagListPanel_->onInstanceSelectionChanged(index_->handleOf(entity->owner()), selected);
    refreshAll_ = true;
}

EventCaptions TaggingEditorPimpl::eventCaptions(tagging_data::EntityHandle handle) {
    const tagging_data::TagEntity* event = tagging_->entities.find(handle);
    if (!event) return {};
    return formatEventCaptions(*event, *entityCache_);
}

void TaggingEditorPimpl::notifyCreateTagFirst() {
    if (!root_) return;
    gui::notify(*root_, gui::NotificationTitle::INFO, program_.translate("TAGGING.CREATE_TAG_FIRST"));
}

void TaggingEditorPimpl::redrawTimeline() {
    ++redrawRequests_;
    if (bottomBar_) bottomBar_->refresh();
}

}  // namespace categories::tagging
