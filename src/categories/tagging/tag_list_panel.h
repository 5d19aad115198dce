#pragma once
// The tag list in the settings side panel of the tagging editor: the tagged instances in one box
// per tag (or one chronological box), each a cell with a check box and its time range, team and
// players, the count of selected instances with the select-all button, and the sort tabs. The
// side panel may be cleared by others: the panel keeps weak references only and loads its layout
// again when they are gone. The streams view may take the panel over (suspend) and give it back
// (resume).
//
// Each cell carries a row of label markers at its right end, one per label of the workspace's
// label order as it stood when the panel was made: bright when the instance carries the label,
// faint when not; a click adds or removes the label (one undo step). A comment mark and the
// event's description on hover complete the cell; boxes and cells take their tag's colour.
//
// Selection lives in the editor's timeline: the check boxes of the cells and of the tag boxes
// change it there, and the editor reports every change back (onInstanceSelectionChanged). A
// click on a cell seeks and marks it current, a double click opens the tag edit popup, a right
// click the instance's menu. The user orders the tag boxes by dragging them.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "cards/tag_edit_popup/tag_edit_popup_options.h"
#include "categories/tagging/tag_list_model.h"
#include "categories/tagging/tag_list_order.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/labels.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/tagging_document/tagging_data.h"

namespace gui {
class Button;
class CheckBox;
class EntityRefList;
struct EntityRefEntry;
class Flow;
class GroupBox;
class Tabs;
class Text;
class Widget;
}  // namespace gui

class Texture;
struct TaggingEventHint;
class Workspace;

namespace categories::tagging {

// What the tag list reads and asks of its editor.
class TagListSource {
public:
    virtual ~TagListSource() = default;
    virtual db::TaggingData& tagging() const = 0;
    // Where the list loads its layout; null while there is none.
    virtual gui::Widget* tagListParent() const = 0;
    // The tag's name; none when the workspace has no such tag.
    virtual Optional<std::string> tagName(const Uuid& tag) = 0;
    // The description of an instance whose tag the workspace knows: its texts and hover hint.
    virtual TaggingEventHint describe(const tagging_data::TagEntity& instance) = 0;
    // The tag's colour; none when the tag cannot be read.
    virtual Optional<Vec3f> tagColor(const Uuid&) { return {}; }
    // The label's colour; none when the workspace does not know the label.
    virtual Optional<Vec3f> labelColor(const Uuid&) { return {}; }
    // The labels the markers and the label toggles offer, in the stored order; read once.
    virtual std::vector<LabelOrderEntry> labelOrder() { return {}; }
    // A picture of the program data by path; none without a renderer.
    virtual Shared<Texture> texture(std::string_view /*path*/) { return {}; }
    // The event changed: the next tick refreshes its bar and its cell.
    virtual void markEventChanged(tagging_data::EntityHandle) {}
    virtual u32 rowOfTag(const Uuid& tag) = 0;
    virtual std::vector<tagging_data::EntityHandle> selectedEventHandles() const = 0;
    virtual void setInstanceSelected(tagging_data::EntityHandle handle, bool selected) = 0;
    virtual bool deselectAll() = 0;
    virtual void seekTo(float seconds) = 0;
    // A seek of everything that follows the editor's time (the camera angles too).
    virtual void seekAll(float seconds) { seekTo(seconds); }
    // The workspace the filter bar picks from; none: no filter bar.
    virtual Workspace* filterWorkspace() const { return nullptr; }
    // The uuid of a filter bar's entity; none when the workspace does not know it.
    virtual Optional<Uuid> entityUuid(const EntityId&) { return {}; }
    // The tag's id; none when the workspace no longer knows it (its instances are not listed).
    virtual Optional<TagID> tagIdOf(const Uuid& tag) = 0;
    // The tag's place in the editor's tag order; none outside it.
    virtual Optional<u32> tagOrderIndex(TagID) { return {}; }
    // Whether the instance has its bar on the timeline (what clicks act on).
    virtual bool hasInstanceEntity(tagging_data::EntityHandle) { return true; }
    virtual void beginChange() {}
    // The tagging's tag order changed: the timeline's rows follow it.
    virtual void tagOrderChanged() {}
    // Selects (`select`) or deselects the instances of a tag; without `force`, selecting a tag
    // whose instances are all selected deselects them. The number changed.
    virtual u32 selectAllOfTag(TagID, bool /*select*/, bool /*force*/) { return 0; }
    virtual void showEventContextMenu(tagging_data::EntityHandle) {}
    // Loads the video and opens the tag edit popup on the instance at `startTime`.
    virtual void openTagEdit(tagging_data::EntityHandle, TagStepHandler, float /*startTime*/) {}
    // The describe window, when a double click opens that instead of the tag edit popup.
    virtual bool describeOnDoubleClick() const { return false; }
    virtual void openDescribeWindow(tagging_data::EntityHandle) {}
    // The plural form of a key for `count`; the key itself without translations.
    virtual std::string pluralText(std::string_view key, u32) { return std::string(key); }
    // The workspace's tag groups, in id order, with the tags they hold: the sections of the
    // by-tag-group list.
    struct TagGroupSection {
        std::string name;
        std::vector<Uuid> tags;
        // Tints the section's header icon.
        Vec3f color{1.0f, 1.0f, 1.0f};
    };
    virtual std::vector<TagGroupSection> tagGroupSections() { return {}; }
    // Anchor of the tag box menu; null: no menu.
    virtual gui::Widget* menuAnchor() const { return nullptr; }
};

// Two left clicks at most this far apart are a double click.
inline constexpr u64 TagListDoubleClickMs = 300;

class TagListPanel {
public:
    using Clock = Func<u64()>;
    // `clock` gives milliseconds for the double click; getTicksMs when empty.
    explicit TagListPanel(TagListSource& editor, Clock clock = {});
    ~TagListPanel();
    TagListPanel(const TagListPanel&) = delete;
    TagListPanel& operator=(const TagListPanel&) = delete;

    // The next refresh rebuilds from scratch.
    void markDirty() { state_.markDirty(); }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Rebuilds or updates the cells of the changed instances; nothing while suspended.
    void refresh(std::span<const tagging_data::EntityHandle> changed);
    void suspend();
    void resume();
    bool suspended() const { return state_.suspended(); }
    // The streams view takes the side panel: the list stops and its layout goes.
    void vacateSidePanel();
    // The list loads its layout into the side panel again (after a vacate only).
    void restoreSidePanel();

    void setSortMode(TagListSortMode mode);
    TagListSortMode sortMode() const { return sortMode_; }
    // The sort tabs' choice, each time it changes.
    Signal<TagListSortMode> sortModeChanged;

    // The editor changed an instance's selection: its check box, its cell and the count follow.
    void onInstanceSelectionChanged(tagging_data::EntityHandle handle, bool selected);
    // A click on a cell with mouse button 1 (left), 2 or 3 (right).
    void onCellClicked(tagging_data::EntityHandle handle, int button);
    void onCellCheckChanged(tagging_data::EntityHandle handle, bool checked);
    void onTagBoxCheckChanged(const Uuid& tag, bool checked);
    // The tag box header's press: the right button opens the box's menu (true: handled).
    bool openTagBoxMenu(TagID tag, int button);
    void onTagBoxMenuChosen(TagID tag, u32 entry);
    // The tag edit popup's previous (0) or next (1): the neighbour of the same tag by start.
    void openNeighbourInstance(tagging_data::EntityHandle handle, int direction);
    // Writes the on-screen order of the tag boxes into the tagging's tag order (by tag only).
    void applyReorder();
    // The labels every listed instance must carry.
    void setLabelFilter(std::vector<Uuid> labels);
    const std::vector<Uuid>& labelFilter() const { return labelFilter_; }
    tagging_data::EntityHandle currentInstance() const { return currentInstance_; }
    u64 lastClickMs() const { return lastClickMs_; }
    // The by-tag-group list's section titles, in order.
    std::vector<std::string> sectionTitles() const;
    // The tag boxes' tags in their on-screen order.
    std::vector<Uuid> boxOrder() const;
    // The cell's check box state and background alpha; none without a cell.
    Optional<bool> cellChecked(tagging_data::EntityHandle handle) const;
    Optional<float> cellAlpha(tagging_data::EntityHandle handle) const;
    // The tag box's header check; none without a box.
    Optional<bool> boxChecked(const Uuid& tag) const;
    // The tint of a tag box's header icon; of a by-tag-group section's header icon (by position).
    Optional<Vec3f> boxIconTint(const Uuid& tag) const;
    Optional<Vec3f> sectionIconTint(std::size_t section) const;
    // The cell's button (its comment mark is the icon, its tooltip the event's description).
    Shared<gui::Button> cellButton(tagging_data::EntityHandle handle) const;
    // The chronological cell shows its comment as a picture beside the time.
    bool cellShowsCommentMark(tagging_data::EntityHandle handle) const;
    // The cell's label markers as shown: label, icon colour (alpha: carried or not), button.
    struct MarkerLook {
        Uuid label;
        Vec4f color;
        Shared<gui::Button> button;
    };
    std::vector<MarkerLook> cellMarkers(tagging_data::EntityHandle handle) const;

    // A marker's click: removes every entry of the label from the instance or adds it with
    // empty metadata, as one undo step.
    void toggleInstanceLabel(tagging_data::EntityHandle handle, const Uuid& label);
    // The label's colour, white when it is unknown; the picture of a label icon.
    Vec3f labelColour(const Uuid& label);
    Shared<Texture> labelIconTexture(u32 iconKey);
    // The cells' instances in their on-screen order, box after box.
    std::vector<tagging_data::EntityHandle> listedInstances() const;
    void removeInstanceCells(tagging_data::EntityHandle handle);
    void removeAllInstanceCells();
    // The select-all button: selects the listed instances not selected yet, or when all were,
    // clears the selection.
    void toggleSelectAll();
    // Builds the boxes into a flow of the caller's instead of the side panel's layout.
    void showIn(const Shared<gui::Flow>& groupBoxes);
    // Throws every box and cell away and builds them again.
    void rebuildAll();

    // What the panel shows now.
    std::size_t boxCount() const { return boxes_.size(); }
    std::size_t cellCount() const { return cells_.size(); }
    u32 layoutLoads() const { return layoutLoads_; }
    // The header of a tag's box ("Shot (2)"); empty without a box.
    std::string boxTitle(const Uuid& tag) const;
    // The count text ("2 items selected [0:04]"); empty while hidden.
    std::string selectionText() const;
    // The filter bar's entities; the list shows only the instances they let through.
    void addFilterEntity(const EntityId& id);
    void removeFilterEntity(const EntityId& id);
    const TagListFilter& filter() const { return filter_; }

private:
    struct LabelMarker {
        Weak<gui::Button> button;
        Uuid labelUuid;
        u32 iconKey = 0;
    };
    struct Cell {
        // The row of a tag box's cell; the button itself in the chronological list.
        Weak<gui::Widget> row;
        Weak<gui::Button> button;
        Weak<gui::CheckBox> check;
        std::vector<LabelMarker> markers;
        // The chronological cell's caption and comment picture.
        Weak<gui::Text> timeText;
        Weak<gui::Widget> commentMark;
        // Its place in the chronological list.
        float sortKey = 0.0f;
    };
    struct Box {
        Weak<gui::Flow> cells;
        Weak<gui::GroupBox> box;
        // The tag's colour: its cells' background and markers; black while the tag is unread.
        Vec3f color{0.0f, 0.0f, 0.0f};
    };

    bool layoutAlive() const;
    void loadLayout();
    void updateCells(std::span<const tagging_data::EntityHandle> changed);
    void rebuildTagGroups(const std::vector<TagListItem>& items);
    // The cells' flow of the tag's box, made in `parent` (flow_group_boxes when null).
    Shared<gui::Flow> boxFor(const Uuid& tag, gui::Flow* parent = nullptr);
    void addCell(gui::Flow& parent, tagging_data::EntityHandle handle);
    void addChronologicalCell(gui::Flow& parent, tagging_data::EntityHandle handle, float sortKey);
    // Texts, comment mark, description and markers of an existing cell.
    void updateCellContent(tagging_data::EntityHandle handle);
    void createLabelMarkers(gui::Button& button, Vec3f color, std::vector<LabelMarker>& markers,
                            tagging_data::EntityHandle handle);
    void updateLabelMarkers(const std::vector<LabelMarker>& markers, const tagging_data::TagEntity& instance);
    // The chronological list in its cells' start order.
    void sortChronologicalCells();
    void updateCellLook(tagging_data::EntityHandle handle);
    void updateCounts();
    void updateSelectionText();
    void updateTagBoxChecks();
    void highlightCurrentInstance();
    void setCellBackgroundAlpha(const Cell& cell, float alpha);
    void removeCell(Cell& cell);
    std::vector<TagListItem> visibleItems();
    bool isListed(tagging_data::EntityHandle handle);
    void openTagEditOn(tagging_data::EntityHandle handle);
    std::string cellText(tagging_data::EntityHandle handle);
    Uuid boxKey(const Uuid& tag) const;
    void buildFilterBar(const Shared<gui::Flow>& flow);

    TagListSource& editor_;
    TagListRefreshState state_;
    TagListSortMode sortMode_ = TagListSortMode::byTagType;
    Weak<gui::Widget> root_;
    Weak<gui::Flow> groupBoxes_;
    Weak<gui::Text> selectedText_;
    std::map<Uuid, Box> boxes_;
    // The by-tag-group list's sections.
    std::vector<Weak<gui::GroupBox>> sections_;
    std::map<tagging_data::EntityHandle, Cell, HandleByGeneration> cells_;
    u32 layoutLoads_ = 0;
    std::vector<EntityId> filterEntities_;
    TagListFilter filter_;
    std::vector<Uuid> labelFilter_;
    // Read once: a label made or re-ordered later shows when the editor opens again.
    std::vector<LabelOrderEntry> labelOrder_;
    std::map<u32, Shared<Texture>> labelIconCache_;
    std::map<Uuid, Vec3f> labelColourCache_;
    Clock clock_;
    tagging_data::EntityHandle currentInstance_{0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull};
    u64 lastClickMs_ = 0;
    gui::WidgetHandle boxMenu_;
    // The selection while a rebuild places its cells.
    const std::vector<tagging_data::EntityHandle>* rebuildSelection_ = nullptr;
    uniqptr<gui::EntityRefList> filterBar_;
    // Declared last, destroyed first: the widgets' callbacks stop here; a rebuild renews it.
    uniqptr<WatcherMaster> cellWatchers_;
    WatcherMaster watcherMaster_;
};

}  // namespace categories::tagging
