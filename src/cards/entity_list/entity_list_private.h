#pragma once
// The private state of EntityList and the operations its parts share. Included by the list's own
// files and by its tests; owners use entity_list.h only.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cards/entity_list/entity_list.h"
#include "cards/entity_list/new_report_hook.h"
#include "gui/event.h"
#include "gui/widget.h"
#include "gui/widget_handle.h"
#include "program/settings.h"
#include "util/co/watcher.h"
#include "util/json/object.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"

class EntityCache;

namespace gui {
class Button;
class CheckBox;
class EditBox;
class Flow;
class RectangleSelection;
class ScrollBox;
class Split;
}  // namespace gui

namespace dialogs {
class PopupEditBox;
}

class EntityEditorPopup;
class CsvImporter;
class TableExporter;
struct TableData;
enum class TableExportFormat : u32;

namespace gui {
class FileSelector;
}

namespace exporter3 {
class PopupExport;
class PopupImport;
enum class FileFormat : u8;
}  // namespace exporter3

// A row widget refers to its item by slot index and generation.
struct EntityListItemKey {
    u32 slot = 0;
    u64 generation = 0;
    friend bool operator==(const EntityListItemKey&, const EntityListItemKey&) = default;
};

struct EntityListItemKeyHash {
    std::size_t operator()(const EntityListItemKey& key) const noexcept {
        return std::hash<u64>{}(key.generation * 1000003u + key.slot);
    }
};

// The widgets of one shown row: its button and, in a multiple-selection list, its check box.
struct EntityListItemWidget {
    Shared<gui::Button> button;
    Shared<gui::CheckBox> checkBox;
};

struct EntityList::P {
    // What the toolbar built; absent widgets are null.
    struct Toolbar {
        gui::Button* createButton = nullptr;
        gui::Button* sortButton = nullptr;
        gui::Button* boxButton = nullptr;
        gui::Button* listButton = nullptr;
        gui::Button* richButton = nullptr;
        gui::EditBox* searchBox = nullptr;
        gui::Button* importButton = nullptr;
        gui::Button* exportButton = nullptr;
    };

    // Takes the fields over; construction proper is EntityList::create's.
    explicit P(Params params);
    ~P();

    // ---- construction, refresh, order (entity_list.cpp) ----
    void construct();
    void refresh();
    void changeSortMode(SortMode mode);
    std::set<exporter3::EntityKind> kindsOfLiveSlots() const;
    const Settings& settings() const;
    Settings* mutableSettings() const;

    // ---- records (entity_list_records.cpp) ----
    ItemRecord makeItem(const EntityId& id);
    void placeItem(const EntityId& id);
    void setIdFilter(std::vector<EntityId> ids);
    // The trimmed display names of the ids, for the name order.
    std::unordered_map<EntityId, std::string> sortNames(const std::vector<EntityId>& ids);
    // The stored picture of a player or team.
    Shared<Texture> pictureOf(const EntityId& id);

    // ---- items and views (entity_list_items.cpp) ----
    bool isHidden(const ItemSlot& slot) const;
    bool isSelected(const EntityId& id) const { return selection.contains(id); }
    void clearView();
    void dropStaleWidgets();
    void forEachShownSlot(const std::function<void(EntityListItemKey, const ItemSlot&)>& fn) const;
    EntityListItemWidget& itemWidget(EntityListItemKey key, const ItemRecord& record);
    EntityListItemWidget buildItem(int mode, gui::Widget& container, const ItemRecord& record, bool allowDrop,
                                   bool plain);
    void rebuildView();
    void updateSelectionLook();
    void styleSelection(gui::Button& button, const ItemRecord& record, bool selected) const;
    void animateRows();
    // The slot that shows the id, or none.
    Optional<EntityListItemKey> findItem(const EntityId& id) const;
    const ItemSlot* slotOf(EntityListItemKey key) const;

    // ---- toolbar, view modes, search (entity_list_toolbar.cpp) ----
    void buildToolbar();
    void wireToolbar();
    void setViewMode(int mode);
    void setSearchText(std::string text);
    void onSearchSubmit();
    void openSortMenu();
    void onSortChoice(u32 entryId);
    void focusSearch();

    // ---- selection and pointer (entity_list_selection.cpp) ----
    void select(const EntityId& id);
    void deselect(const EntityId& id);
    void clearSelection();
    void selectClick(const EntityId& id, bool additive);
    void onRowPressed(const EntityId& id, int mouseButton);
    void onRowReleased(const EntityId& id, int mouseButton);
    void onRowDoubleClicked(const EntityId& id);
    void onRowCheckBox(const EntityId& id, bool state);
    void selectInRectangle(Vec2f position, Vec2f size);
    void openItemMenu(std::vector<EntityId> ids);

    // ---- item menu and its actions (entity_list_item_menu.cpp) ----
    void runItemMenuEntry(u32 entryId, const std::vector<EntityId>& ids);
    // In order; stops at the first id that was not removed (a failure, or a tag still in use,
    // whose question then decides).
    void removeEntities(const std::vector<EntityId>& ids);
    bool removeEntity(const EntityId& id);
    bool removeTag(TagID id);
    void confirmTagRemoval(TagID id);
    void openExportCard(std::vector<EntityId> ids, Optional<exporter3::FileFormat> format, bool toWorkspace);
    void promptDuplicateReport(ReportID id);
    void refreshAndAnnounce(const EntityId& id);
    void openEditCard(const EntityId& id);
    void openExportMenu();
    void openImportMenu();
    void onImportFileChosen(const std::vector<std::string>& paths);

    // ---- the IMPORT and EXPORT menus' actions (entity_list_actions.cpp) ----
    bool hasImportExportMenus() const;
    void openFileSelectorFor(std::vector<std::string> filters, Func<void(const std::vector<std::string>&)> onChosen);
    void importLegacyFile();
    // Reads the file and imports it by the list's kind; a failure is shown and nothing refreshed.
    void importLegacyPath(const std::string& path);
    void importExportFile(exporter3::FileFormat format);
    void exportToFile(exporter3::FileFormat format);
    void exportToWorkspace();
    void importPlayersCsv();
    void importPlayerRows(const TableData& table);
    void exportPlayersTable(TableExportFormat format);

    // ---- rich cells (entity_list_rich_cells.cpp) ----
    void buildRichCell(const EntityId& id, gui::Flow& contentRow, gui::Flow& extraRow);
    void buildTagDetails(TagID id, gui::Flow& row);
    void buildTagGroupDetails(TagGroupID id, gui::Flow& row);
    void buildReportSummary(ReportID id, gui::Flow& row);
    void buildKitEntries(TagGroupID kit, gui::Flow& extra);
    void addKitDropSlot(TagGroupID kit, std::size_t position, gui::Flow& extra);
    void startKitEntryDrag(TagGroupID kit, std::size_t position, gui::Button& chip, const EntityId& id);
    void openKitEntryMenu(TagGroupID kit, const db::TagGroupEntry& entry, gui::Button& chip);
    // Positions are the kit's stored ones; the list is refreshed in every case.
    void moveKitEntry(TagGroupID kit, i64 from, i64 to);
    void removeKitEntry(TagGroupID kit, const db::TagGroupEntry& entry);

    // ---- drag and drop (entity_list_drag.cpp) ----
    void startDrag(const EntityId& id);
    void handleDrop(const EntityId& target, const ojson::Object& payload);

    // ---- creation (entity_list_create.cpp) ----
    void promptNewEntity();
    void onNameEntered(exporter3::EntityKind kind, std::string_view text);
    static Optional<EntityId> createEntity(Workspace& workspace, exporter3::EntityKind kind, std::string_view name);
    void openNewReportDialog();
    void onNewReportDialogDone(const entity_list::NewReportAnswer& answer);

    Params params;
    Workspace* workspace = nullptr;
    uniqptr<EntityCache> entityCache;
    Weak<gui::Widget> host;
    Weak<gui::Split> split;
    Toolbar toolbar;
    int viewMode = ViewMode::box;
    Weak<gui::ScrollBox> scrollBox;
    Weak<gui::Flow> container;
    // The empty-list placeholder while it is shown.
    Weak<gui::Widget> emptyPlaceholder;
    SortMode sortMode = SortMode::DateOldestToNewest;
    uniqptr<gui::RectangleSelection> rectangleSelection;
    std::vector<ItemSlot> itemRecords;
    u32 liveCount = 0;
    u64 generationCounter = 0;
    std::unordered_map<EntityListItemKey, EntityListItemWidget, EntityListItemKeyHash> itemWidgets;
    std::unordered_set<EntityId> selection;
    gui::WidgetHandle openMenu;
    uniqptr<dialogs::PopupEditBox> namePrompt;
    uniqptr<entity_list::NewReportDialogHandle> newReportDialog;
    std::unordered_map<EntityListItemKey, Vec2f, EntityListItemKeyHash> positionSnapshot;
    gui::EventConnection hostListener;
    std::string searchText;
    // The pictures of players and teams asked for so far (null: none).
    std::unordered_map<EntityId, Shared<Texture>> pictures;
    // The ids the item menu was last opened for.
    std::vector<EntityId> itemMenuIds;
    uniqptr<exporter3::PopupExport> exportCard;
    uniqptr<exporter3::PopupImport> importCard;
    uniqptr<EntityEditorPopup> editPopup;
    // The chips of the kits shown in the rich view, with their stored positions.
    struct KitChip {
        TagGroupID kit{};
        std::size_t position = 0;
        Weak<gui::Button> button;
    };
    std::vector<KitChip> kitChips;
    uniqptr<gui::FileSelector> fileSelector;
    uniqptr<CsvImporter> csvImporter;
    uniqptr<TableExporter> tableExporter;
    // Settings of a workspace whose host has none (headless tools and tests).
    mutable Settings fallbackSettings;
    Signals signals;
    // Declared last, destroyed first: widget callbacks and queued work stop here.
    WatcherMaster watcher;
};

namespace entity_list {
// The rich view's texts of a tag's timing: "[begin] [end]" in continuous mode, else
// "-before..after", each number in its shortest form.
std::string tagTimingText(const db::TagData& tag);
// The drag type of one kit's entries: they can be dropped only inside their own kit.
const Uuid& kitEntriesDragType(TagGroupID kit);
}  // namespace entity_list

// The row id of any alternative.
i64 entityListRowId(const EntityId& id);
