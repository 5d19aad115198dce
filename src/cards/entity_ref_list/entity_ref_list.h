#pragma once
// gui::EntityRefList: an editable list of references to workspace entities of five kinds (tags,
// tag groups, players, teams, labels) in a caller's flow. Each row shows the entity's icon and
// name (and the entry's own text, when it has one) with a remove button; "ADD" picks further
// entities in the entity selection popup, first asking for the kind when several are allowed.
// The owner sets per kind how many entries may be added and whether entries take a text of their
// own, lists the entities never to be added, and hears of every change through three callbacks.
// It reads the workspace, so it lives with the cards, in the toolkit's namespace.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class SelectEntityPopup;
class Workspace;

namespace dialogs {
class PopupEditBox;
}

namespace gui {

class Flow;

enum class EntityRefKind : u8 { tag = 0, tagGroup = 1, player = 2, team = 3, label = 4 };
inline constexpr std::size_t EntityRefKindCount = 5;

struct EntityRefEntry {
    i64 id = 0;
    EntityRefKind kind = EntityRefKind::tag;
    // The entry's own text; empty when the user gave none.
    std::string name;

    friend bool operator==(const EntityRefEntry&, const EntityRefEntry&) = default;
};

struct EntityRefLimit {
    i32 max = 0;
    bool nameEditable = false;
};

// One per kind, in kind order; an absent limit: the kind can neither be added nor named.
using EntityRefLimits = std::array<std::optional<EntityRefLimit>, EntityRefKindCount>;

struct EntityRefListParams {
    Workspace* workspace = nullptr;
    // Receives the rows; owned by a shared pointer.
    Flow* container = nullptr;
    const EntityRefLimits* limits = nullptr;
    std::vector<EntityRefEntry> entries;
    std::vector<std::pair<i64, EntityRefKind>> excluded;
    // After every change, with the whole list.
    Func<void(std::vector<EntityRefEntry>&)> onChanged;
    // Each added entry (and an entry whose text changed, after onRemoved with it).
    Func<void(const EntityRefEntry&)> onAdded;
    // An entry about to be removed (and an entry whose text changes).
    Func<void(const EntityRefEntry&)> onRemoved;
};

class EntityRefList {
public:
    explicit EntityRefList(EntityRefListParams params);
    ~EntityRefList();
    EntityRefList(const EntityRefList&) = delete;
    EntityRefList& operator=(const EntityRefList&) = delete;

    std::optional<EntityRefLimit> limitFor(EntityRefKind kind) const;
    // Some kind has a limit and fewer entries than its max.
    bool canAdd() const;
    // The entry kind of one of the five kinds of entity; none for another kind.
    static Optional<std::pair<i64, EntityRefKind>> entryFromEntityId(const EntityId& id);
    static EntityId entityIdFromEntry(i64 id, EntityRefKind kind);

    // The "ADD" button: the menu of the kinds that have something left to pick, or that one
    // kind's selection popup at once; with nothing to pick, a menu that says so and offers to
    // make a tag.
    void onAddClicked();
    // The menu entry that makes a new tag (through the name prompt).
    static constexpr u32 NewTagMenuId = 100;
    void openNewTagPrompt();
    dialogs::PopupEditBox* newTagPrompt() const { return newTagPrompt_.get(); }
    WidgetHandle& addMenu() { return addMenuHandle_; }
    // The selection popup of a kind; its confirmed choice goes to addIds.
    void openSelectPopup(EntityRefKind kind);
    // Appends the ids not excluded, not listed yet and within the kind's limit, in order.
    void addIds(EntityRefKind kind, const std::vector<i64>& ids);
    void removeEntry(std::size_t index);
    // The text popup of row `index` (kinds with nameEditable only); setEntryName is its answer.
    void renameEntry(std::size_t index);
    void setEntryName(std::size_t index, std::string_view name);
    // The row's text: the entity's name, with the entry's own text in yellow after a colon;
    // empty when the entity is gone.
    std::string rowText(const EntityRefEntry& entry) const;

    const std::vector<EntityRefEntry>& entries() const { return entries_; }
    SelectEntityPopup* selectPopup(EntityRefKind kind) const;
    dialogs::PopupEditBox* renamePopup() const { return renamePopup_.get(); }

private:
    void rebuild();
    std::size_t countOf(EntityRefKind kind) const;
    // Entities of the kind in the workspace that are neither listed nor excluded.
    std::size_t pickableCountOf(EntityRefKind kind) const;

    Workspace* workspace_;
    WidgetHandle addMenuHandle_;
    Flow* container_;
    std::vector<EntityRefEntry> entries_;
    std::vector<std::pair<i64, EntityRefKind>> excluded_;
    Func<void(std::vector<EntityRefEntry>&)> onChanged_;
    Func<void(const EntityRefEntry&)> onAdded_;
    Func<void(const EntityRefEntry&)> onRemoved_;
    EntityRefLimits limits_{};
    std::array<uniqptr<SelectEntityPopup>, EntityRefKindCount> selectPopups_;
    uniqptr<dialogs::PopupEditBox> renamePopup_;
    uniqptr<dialogs::PopupEditBox> newTagPrompt_;
    // Declared last, destroyed first: the rows', menu's and popups' callbacks stop here.
    WatcherMaster watcherMaster_;
};

}  // namespace gui
