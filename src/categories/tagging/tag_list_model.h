#pragma once
// The widget-free half of the tag list panel: when a refresh rebuilds (never while suspended,
// from scratch after a mass change), which chronological cells go stale or must be rebuilt, the
// sort key of a chronological cell, the instance count of a tag box and what the select-all
// button does.

#include <functional>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "categories/tagging/event_handles.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

enum class TagListSortMode : i32 {
    byTagType = 0,
    byTagGroup = 1,
    chronologically = 2,
};

// The tab of a mode ("by_tag_type" ...); empty for a value outside the enumeration.
std::string_view tagListSortTabName(TagListSortMode mode);

enum class TagListRebuild : u8 {
    // Suspended: the streams view holds the side panel.
    none,
    // Keep what exists, add and update.
    incremental,
    // Throw every section, box and cell away first.
    full,
};

// The refresh protocol: one layout load per loss of the side panel's content, no work while
// suspended, a full rebuild after construction, a resume or a mass change.
class TagListRefreshState {
public:
    // What this refresh does; loads the layout first when `layoutAlive` is false.
    struct Step {
        bool loadLayout = false;
        TagListRebuild rebuild = TagListRebuild::none;
    };
    Step refresh(bool layoutAlive);
    void markDirty() { dirty_ = true; }
    void suspend() { suspended_ = true; }
    // True when it ended a suspension (then the next refresh is a full one).
    bool resume();
    bool suspended() const { return suspended_; }
    bool dirty() const { return dirty_; }

private:
    bool dirty_ = true;
    bool suspended_ = false;
};

// Instances that start together keep their collection order, up to 100 of them.
float chronologicalSortKey(float timeStart, u32 position);

// The chronological cells by instance, with the cell's widget state left to `Cell`.
template <class Cell>
class ChronologicalCells {
public:
    using Map = std::map<tagging_data::EntityHandle, Cell, HandleByGeneration>;

    // Erases the cells of instances that no longer live (removed, slot reused); `onDrop` closes
    // their widgets. Returns the number erased.
    std::size_t dropStale(const tagging_data::EntityStore& store, const std::function<void(Cell&)>& onDrop) {
        std::size_t dropped = 0;
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (store.isValid(it->first)) {
                ++it;
                continue;
            }
            if (onDrop) onDrop(it->second);
            it = cells_.erase(it);
            ++dropped;
        }
        return dropped;
    }
    // Erases the cells of changed instances so they are built again.
    void dropChanged(std::span<const tagging_data::EntityHandle> changed, const std::function<void(Cell&)>& onDrop) {
        for (const tagging_data::EntityHandle& handle : changed) {
            auto it = cells_.find(handle);
            if (it == cells_.end()) continue;
            if (onDrop) onDrop(it->second);
            cells_.erase(it);
        }
    }
    bool has(const tagging_data::EntityHandle& handle) const { return cells_.contains(handle); }
    void add(const tagging_data::EntityHandle& handle, Cell cell) { cells_.insert_or_assign(handle, std::move(cell)); }
    void clear() { cells_.clear(); }
    std::size_t size() const { return cells_.size(); }
    Map& cells() { return cells_; }

private:
    Map cells_;
};

// The header count of each tag's box: every live instance, whatever the filters hide.
std::unordered_map<Uuid, u32, tagging_data::UuidHash> instanceCountsByTag(const db::TaggingData& tagging);

// The filter bar's choice as uuids, per kind. Entities of one kind are alternatives (any one
// suffices); every kind that has entries must be satisfied; an entry whose entity is unknown
// (its uuid absent) matches nothing but still counts as present.
struct TagListFilter {
    std::vector<Optional<Uuid>> tags;
    std::vector<Optional<Uuid>> players;
    std::vector<Optional<Uuid>> teams;
    std::vector<Optional<Uuid>> labels;

    bool empty() const { return tags.empty() && players.empty() && teams.empty() && labels.empty(); }
};
bool passesTagListFilter(const tagging_data::TagEntity& instance, const TagListFilter& filter);

// The select-all button: select the visible instances not selected yet; when there were none,
// clear the whole selection (also the instances the filters hide).
struct SelectAllPlan {
    std::vector<tagging_data::EntityHandle> select;
    bool deselectAll = false;
};
SelectAllPlan planSelectAll(std::span<const tagging_data::EntityHandle> visible,
                            const std::function<bool(const tagging_data::EntityHandle&)>& isSelected);

}  // namespace categories::tagging
