// The results of the event menu's entries and pickers on several events at once: comment, team,
// tag, labels and players. Each result is one undo point; stale handles are skipped; every live
// event is re-placed with its captions, marked changed and selected, and playback resumes.

#include <algorithm>
#include <set>

#include "cards/entity_list/entity_cache.h"
#include "categories/tagging/event_edits/event_edit_slots.h"
#include "categories/tagging/tag_list_panel.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "app/program.h"
#include "gui/root.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {
namespace {

using Handles = std::vector<tagging_data::EntityHandle>;

// One undo point, then `change` on each live event, which is re-placed, marked and selected.
template <class Change>
void changeLiveEvents(TaggingEditorPimpl& editor, const Handles& handles, Change&& change) {
    const db::TaggingData& tagging = editor.tagging();
    // Every event went while the picker was open: no empty undo step.
    if (std::ranges::none_of(handles, [&](const auto& handle) { return tagging.entities.isValid(handle); })) {
        editor.resumeVideo();
        return;
    }
    editor.beginChange();
    for (const tagging_data::EntityHandle& handle : handles) {
        tagging_data::TagEntity* event = editor.tagging().entities.find(handle);
        if (!event) continue;
        change(*event);
        editor.placeEvent(handle, true);
        editor.markEventChanged(handle);
        editor.setInstanceSelected(handle, true);
    }
    editor.resumeVideo();
}

// The row ids of one kind among the chosen entities, in their order.
template <class Id>
std::vector<Id> chosenIdsOf(const std::vector<EntityId>& chosen, std::size_t index) {
    std::vector<Id> ids;
    for (const EntityId& id : chosen)
        if (id.index() == index) ids.push_back(std::get<Id>(id));
    return ids;
}

}  // namespace

EventEditSlots& TaggingEditorPimpl::eventEditSlots() {
    if (!eventEdits_) eventEdits_ = std::make_unique<EventEditSlots>();
    return *eventEdits_;
}

void TaggingEditorPimpl::setCommentOfEvents(std::vector<tagging_data::EntityHandle> handles) {
    if (handles.empty() || !tagging_->entities.isValid(handles.front())) return;
    gui::Root* root = program_.guiRoot();
    if (!root) return;
    // Only a single event shows what it says; several start empty even when they agree.
    std::string initial;
    if (handles.size() == 1)
        if (const tagging_data::TagEntity* event = tagging_->entities.find(handles.front()); event && event->commentId)
            tagging_->findComment(*event->commentId, initial);
    EventEditSlots& slots = eventEditSlots();
    slots.textPopup.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = 300;
    params.title = "TAGGING.SET_COMMENT";
    params.text = std::move(initial);
    slots.textPopup = std::make_unique<dialogs::PopupEditBox>(*root, std::move(params));
    Shared<Watcher> watcher = watcherMaster_.makeWatcher();
    slots.textPopup->onDone = [this, watcher] {
        if (watcher->isValid()) eventEditSlots().textPopup.reset();
    };
    slots.textPopup->setOnSubmit(watcherMaster_, [this, handles = std::move(handles)](std::string_view text) {
        onCommentEntered(handles, text);
    });
}

void TaggingEditorPimpl::onCommentEntered(const std::vector<tagging_data::EntityHandle>& handles,
                                          std::string_view text) {
    if (std::ranges::none_of(handles, [this](const auto& handle) { return tagging_->entities.isValid(handle); })) {
        resumeVideo();
        return;
    }
    // An equal text keeps its id.
    const i32 comment = tagging_->addComment(std::string(text));
    changeLiveEvents(*this, handles, [comment](tagging_data::TagEntity& event) { event.commentId = comment; });
    // A comment no event refers to any more is dropped with the next write anyway; drop it now.
    tagging_->prune();
}

void TaggingEditorPimpl::removeCommentFromEvents(const std::vector<tagging_data::EntityHandle>& handles) {
    if (handles.empty()) return;
    changeLiveEvents(*this, handles, [](tagging_data::TagEntity& event) { event.commentId.reset(); });
    tagging_->prune();
}

void TaggingEditorPimpl::removeTeamFromEvents(const std::vector<tagging_data::EntityHandle>& handles) {
    if (handles.empty()) return;
    changeLiveEvents(*this, handles, [](tagging_data::TagEntity& event) { event.team.reset(); });
}

void TaggingEditorPimpl::onTeamChosen(const std::vector<tagging_data::EntityHandle>& handles, const EntityId& team) {
    if (team.index() != entity_id_index::Team) return;
    const Optional<Uuid> uuid = entityCache_->plainUuidOf(team);
    if (!uuid) return;
    changeLiveEvents(*this, handles, [&](tagging_data::TagEntity& event) { event.team = *uuid; });
}

void TaggingEditorPimpl::onTagChosen(const std::vector<tagging_data::EntityHandle>& handles, const EntityId& tag) {
    if (tag.index() != entity_id_index::Tag) return;
    const Optional<Uuid> uuid = entityCache_->plainUuidOf(tag);
    if (!uuid) return;
    if (std::ranges::none_of(handles, [this](const auto& handle) { return tagging_->entities.isValid(handle); })) {
        resumeVideo();
        return;
    }
    beginChange();
    Handles live;
    std::set<Uuid> previous;
    for (const tagging_data::EntityHandle& handle : handles) {
        tagging_data::TagEntity* event = tagging_->entities.find(handle);
        if (!event) continue;
        if (event->tag != *uuid) previous.insert(event->tag);
        event->tag = *uuid;
        live.push_back(handle);
    }
    tagging_->markChanged();
    // A tag whose last events moved away loses its row; the rows below move up, so every bar is
    // placed again.
    bool rowGone = false;
    for (const Uuid& old : previous) {
        const std::vector<tagging_data::EntityRef>* left = eventsOfTag(old);
        if (left && !left->empty()) continue;
        tagging_->removeTagFromOrder(old);
        rowGone = true;
    }
    if (rowGone) {
        tagging_->markChanged();
        rebuildTimeline();
    }
    for (const tagging_data::EntityHandle& handle : live) {
        placeEvent(handle, true);
        markEventChanged(handle);
        setInstanceSelected(handle, true);
    }
    tagListPanel_->markDirty();
    if (bottomBar_) bottomBar_->rebuildTracksView();
    refreshAll_ = true;
    resumeVideo();
}

void TaggingEditorPimpl::onLabelsToAddChosen(const std::vector<tagging_data::EntityHandle>& handles,
                                             const std::vector<EntityId>& chosen) {
    std::vector<Uuid> labels;
    for (LabelID id : chosenIdsOf<LabelID>(chosen, entity_id_index::Label)) {
        Expected<Uuid, db::LookupError> uuid = workspace::labelUuidFromId(workspace_, id);
        // A label removed while the picker was open is not attached as a nil reference.
        if (uuid && !uuid->isNull()) labels.push_back(*uuid);
    }
    if (labels.empty()) return;
    changeLiveEvents(*this, handles, [&](tagging_data::TagEntity& event) {
        // A label the event holds already keeps its place and its metadata.
        for (const Uuid& label : labels)
            if (!event.findLabel(label)) event.setLabel({label, {}});
    });
}

void TaggingEditorPimpl::addPlayersToEvents(const std::vector<tagging_data::EntityHandle>& handles,
                                            const std::vector<EntityId>& chosen) {
    const std::vector<PlayerID> ids = chosenIdsOf<PlayerID>(chosen, entity_id_index::Player);
    std::vector<Uuid> players;
    for (PlayerID id : ids) {
        Expected<Uuid, db::LookupError> uuid = workspace::playerUuidFromId(workspace_, id);
        if (uuid && !uuid->isNull()) players.push_back(*uuid);
    }
    if (players.empty()) return;
    // The first chosen player's team, read once, for the events that have none.
    Optional<Uuid> firstTeam;
    bool firstTeamRead = false;
    changeLiveEvents(*this, handles, [&](tagging_data::TagEntity& event) {
        for (const Uuid& player : players) tagging_data::addUniqueUuid(event.players, player);
        if (event.team) return;
        if (!firstTeamRead) {
            firstTeamRead = true;
            db::PlayerData player;
            if (workspace::playerGet(workspace_, ids.front(), player) && !player.team_uuid.isNull())
                firstTeam = player.team_uuid;
        }
        if (firstTeam) event.team = *firstTeam;
    });
}

void TaggingEditorPimpl::onLabelToRemoveChosen(const std::vector<tagging_data::EntityHandle>& handles, u32 labelRow) {
    if (labelRow == 0) return;
    const Optional<Uuid> uuid = entityCache_->plainUuidOf(EntityId(LabelID{static_cast<long>(labelRow)}));
    if (!uuid) return;
    changeLiveEvents(*this, handles, [&](tagging_data::TagEntity& event) { event.removeLabel(*uuid); });
}

void TaggingEditorPimpl::onPlayerToRemoveChosen(const std::vector<tagging_data::EntityHandle>& handles,
                                                u32 playerRow) {
    if (playerRow == 0) return;
    const Optional<Uuid> uuid = entityCache_->plainUuidOf(EntityId(PlayerID{static_cast<long>(playerRow)}));
    if (!uuid) return;
    // The others keep their order: the first player stays the event's first.
    changeLiveEvents(*this, handles, [&](tagging_data::TagEntity& event) { tagging_data::removeUuid(event.players, *uuid); });
}

void TaggingEditorPimpl::notifyEventChanged(tagging_data::EntityHandle handle) {
    markEventChanged(handle);
    resumeVideo();
}

}  // namespace categories::tagging
