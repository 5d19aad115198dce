#pragma once
// EntityList: the one reusable list of workspace entities (tags, tag groups, kits, labels,
// players, teams, matches, comments, reports, taggings, coding boards, shortcuts). An owner screen
// builds it inside a host widget of its own from a Params record, subscribes to its signals and
// destroys it again, which also empties the host. The list shows a toolbar (create, sort, view
// modes, search) above a scrollable box, list or rich view of item buttons, keeps a selection,
// drags and accepts "list3" payloads and creates entities through a name prompt.
//
//   EntityList::Params params;
//   params.workspace = &workspace;
//   params.parent = host.get();
//   params.setKind(exporter3::EntityKind::Tag);
//   EntityList list = EntityList::create(std::move(params));
//   list.signals().selected.subscribe(watchers, [](const EntityId& id) { ... });

#include <string>
#include <unordered_set>
#include <vector>

#include "gui/widgets/button.h"
#include "program/entity_kind.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/workspace.h"

class EntityList {
public:
    struct P;

    // The stored words of the view modes are those of CatalogViewMode ("box", "list", "rich").
    struct ViewMode {
        static constexpr int box = 0;
        static constexpr int list = 1;
        static constexpr int rich = 2;
    };

    struct Params {
        Workspace* workspace = nullptr;
        // The host: the list builds its widgets inside it, and destroying the list empties it.
        gui::Widget* parent = nullptr;
        // No item menu and no import or export (pickers).
        bool disableMenus = false;
        // The toolbar's IMPORT and EXPORT menus, for a list of one kind that has them (coding
        // boards, comments, kits, labels, players, tag groups, tags, teams, shortcuts) and whose
        // menus are not disabled; players add the CSV import and the table export.
        bool allowImportExport = false;
        // The toolbar's plus button (only with a kind) and the placeholder's ADD button.
        bool allowCreate = false;
        // Check boxes in the rows, the rubber band and additive left-Ctrl clicks.
        bool multiSelect = false;
        bool emptyPlaceholder = false;
        // Rows show a drag handle and a left press starts a "list3" drag.
        bool draggable = false;
        // When set, rows accept dropped "list3" rows: (dropped entity, target row's entity).
        Func<void(const EntityId& dropped, const EntityId& target)> onDrop{};
        // The view mode, not changeable: no view buttons.
        Optional<int> fixedViewMode{};
        Optional<int> initialViewMode{};
        Optional<exporter3::EntityKind> kind{};
        // The ids to show in creation order (row id ascending).
        Func<std::vector<EntityId>(Workspace&)> itemProvider{};
        // When not empty, only these ids have rows.
        std::vector<EntityId> idFilter{};
        // Enter in the search box picked the single shown row.
        Func<void(const EntityId&)> onActivate{};
        // Called after each item button is filled, so that the owner can add widgets to it.
        Func<void(const EntityId&, gui::Button&)> decorateItem{};
        Func<void(int viewMode)> onViewModeChanged{};
        // The item menu's EDIT entry: the owner opens the entity's edit card.
        Func<void(const EntityId&)> onEdit{};

        // Sets the kind and installs the default provider: every row of the kind, id ascending.
        Params& setKind(exporter3::EntityKind value);
    };

    // What happened in the list. pressed and clicked take listeners that return true to consume
    // the event: the first one that does stops the emission (a consumed click selects nothing).
    struct Signals {
        Signal<EntityId> created;
        Signal<EntityId> removed;
        // A right release on a row; while this has listeners the list opens no menu of its own.
        Signal<EntityId> rightClicked;
        Signal<bool(EntityId)> pressed;
        Signal<bool(EntityId)> clicked;
        Signal<EntityId> doubleClicked;
        Signal<EntityId> selected;
        Signal<EntityId> deselected;
        Signal<> selectionCleared;
    };

    // The display record of one listed entity, read from the list's entity cache.
    struct ItemRecord {
        EntityId id{};
        Optional<std::string> name{};
        Optional<Vec3f> color{};
        // Constant text owned by the cache.
        std::string_view icon{};
        Optional<std::string> shortcutText{};
    };

    // One element of the list's item vector. Row widgets refer to it by (index, generation) and
    // are valid only while the slot is live with that generation.
    struct ItemSlot {
        ItemRecord record{};
        u64 generation = 0;
        bool live = false;
    };

    // Builds the list; an exception during construction frees the partly built state and
    // propagates.
    static EntityList create(Params params);
    // Destroys the list's state and empties the host; a handle without state is left alone.
    static void destroy(EntityList& list);
    // Every row of the kind, id ascending; kits and tag groups by their variant.
    static std::vector<EntityId> listIdsOfKind(Workspace& workspace, exporter3::EntityKind kind);

    EntityList();
    EntityList(EntityList&& other) noexcept;
    EntityList& operator=(EntityList&& other) noexcept;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList();

    // Re-reads the ids and rebuilds the rows; owners call it after changing entities themselves.
    void refresh();
    Signals& signals();
    void setIdFilter(std::vector<EntityId> ids);
    void setViewMode(int mode);
    int viewMode() const;
    const std::unordered_set<EntityId>& selection() const;
    // Deselects what is not among the ids and selects the rest, with the usual signals.
    void setSelection(const std::vector<EntityId>& ids);
    // Gives the search box the keyboard focus.
    void focusSearch();

    bool isValid() const { return p_ != nullptr; }
    // The private state, for the list's own parts and its tests.
    P& state() const { return *p_; }

private:
    explicit EntityList(uniqptr<P> p);
    uniqptr<P> p_;
};
