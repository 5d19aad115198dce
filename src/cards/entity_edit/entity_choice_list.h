#pragma once
// EntityChoiceList: the entities a kind card refers to (the tags and labels a tag activates, the
// members of a tag group) as a row of named buttons with an add button. The add button offers
// the kinds still allowed and opens the entity selection popup of the chosen kind; a right click
// on an entry removes it. The owner learns of each change through onAdd / onRemove and of the
// whole new list through onChanged.

#include <vector>

#include "cards/entity_list/entity_cache.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class SelectEntityPopup;
class Workspace;

namespace gui {
class Widget;
}

namespace entity_edit {

struct ChoiceLimit {
    bool allowed = false;
    // No maximum when empty.
    Optional<u32> maximum{};
};

struct EntityChoiceParams {
    Workspace* workspace = nullptr;
    gui::Widget* container = nullptr;
    ChoiceLimit tags{};
    ChoiceLimit tagGroups{};
    ChoiceLimit players{};
    ChoiceLimit teams{};
    ChoiceLimit labels{};
    std::vector<EntityId> items{};
    // Never offered (a tag cannot activate itself).
    std::vector<EntityId> excluded{};
    Func<void(const std::vector<EntityId>&)> onChanged{};
    Func<void(const EntityId&)> onAdd{};
    Func<void(const EntityId&)> onRemove{};
};

class EntityChoiceList {
public:
    EntityChoiceList();
    ~EntityChoiceList();
    EntityChoiceList(const EntityChoiceList&) = delete;
    EntityChoiceList& operator=(const EntityChoiceList&) = delete;

    // Tears down a list built before, then fills the container.
    void build(EntityChoiceParams params);
    // Empties the container and closes the open popups.
    void teardown();
    bool isBuilt() const { return built_; }

    // The kinds the add button offers now: allowed and below their maximum.
    std::vector<exporter3::EntityKind> offeredKinds() const;
    // Appends the entity (refused when excluded, present already or its kind is full), tells the
    // owner and shows the list again.
    bool add(const EntityId& id);
    bool removeAt(std::size_t index);
    // Opens the kind menu of the add button.
    void openAddMenu();
    // Opens the selection popup of the kind.
    void chooseOfKind(exporter3::EntityKind kind);

    const std::vector<EntityId>& items() const { return params_.items; }
    SelectEntityPopup* selectPopup() const { return selectPopup_.get(); }

private:
    void show();
    const ChoiceLimit& limitOf(exporter3::EntityKind kind) const;
    u32 countOf(exporter3::EntityKind kind) const;

    EntityChoiceParams params_;
    uniqptr<EntityCache> cache_;
    bool built_ = false;
    gui::WidgetHandle menu_;
    uniqptr<SelectEntityPopup> selectPopup_;
    WatcherMaster watcher_;
};

}  // namespace entity_edit
