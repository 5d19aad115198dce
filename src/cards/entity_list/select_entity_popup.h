#pragma once
// SelectEntityPopup: the window in which the user picks one or several entities of one kind from
// an entity list and confirms with CONFIRM, a double click, or Enter in the search box when one
// entity is left. The caller keeps the popup, sets onDone to learn that it closed and destroys it
// then; destroying it earlier drops a close that a confirmation queued.
//
//   EntitySelectParams params{&workspace, exporter3::EntityKind::Team, true};
//   params.onPick = [this](const EntityId& team) { ... };
//   popup_ = showSelectEntityPopup(*root, std::move(params));
//   popup_->onDone = [this] { popup_.reset(); };

#include <vector>

#include "cards/entity_list/entity_list.h"
#include "gui/popups/popup.h"
#include "util/co/watcher.h"

namespace gui {
class Button;
class Widget;
}  // namespace gui

struct EntitySelectParams {
    Workspace* workspace = nullptr;
    exporter3::EntityKind kind = exporter3::EntityKind::Tag;
    // Handed to the list as disableMenus: no item menu, no import or export.
    bool pickOnly = true;
    // When not empty, only these entities are offered.
    std::vector<EntityId> allowedIds{};
    Func<void()> onClose{};
    // The first chosen entity.
    Func<void(const EntityId&)> onPick{};
    // Every chosen entity, in the list's order; when set, several can be selected at once.
    Func<void(const std::vector<EntityId>&)> onPickMany{};
};

class SelectEntityPopup final : public gui::Popup {
public:
    SelectEntityPopup(gui::Widget& parent, EntitySelectParams params);
    ~SelectEntityPopup() override;

    // Hands the ids to onPick (the first) and onPickMany, then closes on the workspace runner's
    // next turn; an empty vector does nothing.
    void confirm(std::vector<EntityId> ids);
    void confirmOne(const EntityId& id);
    // The selection, in the list's order.
    void confirmSelection();
    void updateConfirmEnabled();
    void onClose() override;

    EntityList& list() { return list_; }
    gui::Button* confirmButton() const { return confirmButton_; }

private:
    WatcherMaster watchers_;
    EntitySelectParams params_;
    gui::Button* confirmButton_ = nullptr;
    EntityList list_;
};

// The window title key of a kind's popup; empty for kinds without one.
std::string_view selectEntityTitleKey(exporter3::EntityKind kind);

// Builds and opens the popup over the parent.
uniqptr<SelectEntityPopup> showSelectEntityPopup(gui::Widget& parent, EntitySelectParams params);
