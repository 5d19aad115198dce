#pragma once
// The tag list in the settings side panel of the tagging editor: the tagged instances in one box
// per tag (or one chronological box), each a cell with its time range, team and players, the
// count of selected instances with the select-all button, and the sort tabs. The side panel may
// be cleared by others: the panel keeps weak references only and loads its layout again when
// they are gone. The streams view may take the panel over (suspend) and give it back (resume).

#include <map>
#include <span>
#include <string>
#include <vector>

#include "categories/tagging/tag_list_model.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/tagging_document/tagging_data.h"

namespace gui {
class Button;
class EntityRefList;
struct EntityRefEntry;
class Flow;
class GroupBox;
class Tabs;
class Text;
class Widget;
}  // namespace gui

struct TaggingEventSummary;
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
    // The summary of an instance whose tag the workspace knows.
    virtual TaggingEventSummary summarize(const tagging_data::TagEntity& instance) = 0;
    virtual u32 rowOfTag(const Uuid& tag) = 0;
    virtual std::vector<tagging_data::EntityHandle> selectedEventHandles() const = 0;
    virtual void setInstanceSelected(tagging_data::EntityHandle handle, bool selected) = 0;
    virtual bool deselectAll() = 0;
    virtual void seekTo(float seconds) = 0;
    // The workspace the filter bar picks from; none: no filter bar.
    virtual Workspace* filterWorkspace() const { return nullptr; }
    // The uuid of a filter bar's entity; none when the workspace does not know it.
    virtual Optional<Uuid> entityUuid(const EntityId&) { return {}; }
};

class TagListPanel {
public:
    explicit TagListPanel(TagListSource& editor);
    ~TagListPanel();
    TagListPanel(const TagListPanel&) = delete;
    TagListPanel& operator=(const TagListPanel&) = delete;

    // The next refresh rebuilds from scratch.
    void markDirty() { state_.markDirty(); }
    // Rebuilds or updates the cells of the changed instances; nothing while suspended.
    void refresh(std::span<const tagging_data::EntityHandle> changed);
    void suspend();
    void resume();
    bool suspended() const { return state_.suspended(); }

    void setSortMode(TagListSortMode mode);
    TagListSortMode sortMode() const { return sortMode_; }

    void onInstanceSelectionChanged(tagging_data::EntityHandle handle, bool selected);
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
    std::string selectionText() const;
    // The filter bar's entities; the list shows only the instances they let through.
    void addFilterEntity(const EntityId& id);
    void removeFilterEntity(const EntityId& id);
    const TagListFilter& filter() const { return filter_; }

private:
    struct Cell {
        Weak<gui::Button> button;
    };
    struct Box {
        Weak<gui::Flow> cells;
        Weak<gui::GroupBox> box;
    };

    bool layoutAlive() const;
    void loadLayout();
    void updateCells(std::span<const tagging_data::EntityHandle> changed);
    Shared<gui::Flow> boxFor(const Uuid& tag);
    void addCell(gui::Flow& parent, tagging_data::EntityHandle handle);
    void updateCellLook(tagging_data::EntityHandle handle);
    void updateCounts();
    std::string cellText(tagging_data::EntityHandle handle);
    Uuid boxKey(const Uuid& tag) const;
    void buildFilterBar(const Shared<gui::Flow>& flow);
    bool visible(const tagging_data::TagEntity& instance) const;

    TagListSource& editor_;
    TagListRefreshState state_;
    TagListSortMode sortMode_ = TagListSortMode::byTagType;
    Weak<gui::Widget> root_;
    Weak<gui::Flow> groupBoxes_;
    Weak<gui::Text> selectedText_;
    std::map<Uuid, Box> boxes_;
    std::map<tagging_data::EntityHandle, Cell, HandleByGeneration> cells_;
    u32 layoutLoads_ = 0;
    std::vector<EntityId> filterEntities_;
    TagListFilter filter_;
    uniqptr<gui::EntityRefList> filterBar_;
    // Declared last, destroyed first: the widgets' callbacks stop here; a rebuild renews it.
    uniqptr<WatcherMaster> cellWatchers_;
    WatcherMaster watcherMaster_;
};

}  // namespace categories::tagging
