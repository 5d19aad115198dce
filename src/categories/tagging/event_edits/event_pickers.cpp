// The pickers behind the event menu: the entity selection popup for labels, players, the team or
// the tag of several events, and the small menus of the labels or players the events carry. Each
// holds a copy of the events and finishes in the editor's result operations.

#include <set>

#include "app/program.h"
#include "categories/tagging/event_edits/event_edit_slots.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {
namespace {

using Handles = std::vector<tagging_data::EntityHandle>;

// Opens the picker in its slot (replacing the one there); its close empties the slot.
void openEventPicker(TaggingEditorPimpl& editor, uniqptr<SelectEntityPopup> EventEditSlots::*slot,
                     EntitySelectParams params) {
    gui::Root* root = editor.program().guiRoot();
    if (!root) return;
    EventEditSlots& slots = editor.eventEditSlots();
    (slots.*slot).reset();
    params.workspace = &editor.workspace();
    params.pickOnly = true;
    Shared<Watcher> watcher = editor.watcherMaster().makeWatcher();
    slots.*slot = showSelectEntityPopup(*root, std::move(params));
    (slots.*slot)->onDone = [&editor, slot, watcher] {
        if (watcher->isValid()) (editor.eventEditSlots().*slot).reset();
    };
}

// The distinct uuids over the live events, in byte order, nil ones left out.
template <class Collect>
std::set<Uuid> uuidsOnEvents(const db::TaggingData& tagging, const Handles& handles, Collect collect) {
    std::set<Uuid> uuids;
    for (const tagging_data::EntityHandle& handle : handles)
        if (const tagging_data::TagEntity* event = tagging.entities.find(handle)) collect(*event, uuids);
    uuids.erase(Uuid{});
    return uuids;
}

struct RemoveMenuRow {
    long id = 0;
    std::string name;
};

void showEventRemoveMenu(TaggingEditorPimpl& editor, const std::vector<RemoveMenuRow>& rows,
                         Func<void(u32)> onChosen) {
    gui::Root* root = editor.program().guiRoot();
    if (rows.empty() || !root) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(editor.eventMenu(), *root, std::nullopt);
    for (const RemoveMenuRow& row : rows) menu->addButton(static_cast<u32>(row.id), row.name, false, {});
    menu->setOnSubmit(editor.watcherMaster(), std::move(onChosen));
}

}  // namespace

void TaggingEditorPimpl::pickLabelsForEvents(std::vector<tagging_data::EntityHandle> handles) {
    EntitySelectParams params;
    params.kind = exporter3::EntityKind::Label;
    params.onPickMany = [this, handles = std::move(handles)](const std::vector<EntityId>& chosen) {
        onLabelsToAddChosen(handles, chosen);
    };
    openEventPicker(*this, &EventEditSlots::labelsPopup, std::move(params));
}

void TaggingEditorPimpl::pickPlayersForEvents(std::vector<tagging_data::EntityHandle> handles) {
    EntitySelectParams params;
    params.kind = exporter3::EntityKind::Player;
    params.onPickMany = [this, handles = std::move(handles)](const std::vector<EntityId>& chosen) {
        addPlayersToEvents(handles, chosen);
    };
    openEventPicker(*this, &EventEditSlots::playersPopup, std::move(params));
}

void TaggingEditorPimpl::pickTeamForEvents(std::vector<tagging_data::EntityHandle> handles) {
    EntitySelectParams params;
    params.kind = exporter3::EntityKind::Team;
    params.onPick = [this, handles = std::move(handles)](const EntityId& team) { onTeamChosen(handles, team); };
    openEventPicker(*this, &EventEditSlots::teamPopup, std::move(params));
}

void TaggingEditorPimpl::pickTagTypeForEvents(std::vector<tagging_data::EntityHandle> handles) {
    EntitySelectParams params;
    params.kind = exporter3::EntityKind::Tag;
    params.onPick = [this, handles = std::move(handles)](const EntityId& tag) { onTagChosen(handles, tag); };
    openEventPicker(*this, &EventEditSlots::tagTypePopup, std::move(params));
}

void TaggingEditorPimpl::showRemoveLabelMenu(std::vector<tagging_data::EntityHandle> handles) {
    std::vector<RemoveMenuRow> rows;
    for (const Uuid& uuid : uuidsOnEvents(*tagging_, handles, [](const tagging_data::TagEntity& event, auto& out) {
             for (const tagging_data::LabelRef& label : event.labels) out.insert(label.uuid);
         })) {
        db::LabelData label;
        if (workspace::labelGetByUuid(workspace_, uuid, label) && label.id) rows.push_back({label.id->value, label.name});
    }
    showEventRemoveMenu(*this, rows, [this, handles = std::move(handles)](u32 id) { onLabelToRemoveChosen(handles, id); });
}

void TaggingEditorPimpl::showRemovePlayerMenu(std::vector<tagging_data::EntityHandle> handles) {
    std::vector<RemoveMenuRow> rows;
    for (const Uuid& uuid : uuidsOnEvents(*tagging_, handles, [](const tagging_data::TagEntity& event, auto& out) {
             out.insert(event.players.begin(), event.players.end());
         })) {
        Expected<db::PlayerData, db::LookupError> player = workspace::playerGetByUuid(workspace_, uuid);
        if (player && player->id) rows.push_back({player->id->value, player->name});
    }
    showEventRemoveMenu(*this, rows,
                        [this, handles = std::move(handles)](u32 id) { onPlayerToRemoveChosen(handles, id); });
}

}  // namespace categories::tagging
