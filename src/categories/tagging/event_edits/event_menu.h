#pragma once
// The menu of tagged events (an event bar's right click, or an event row of the tag list): what
// it offers for the selected events plus the clicked one, as a table of rows that the editor turns
// into a gui::ContextMenu, and the state its answer is handled with.

#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/tagging_document/entity_store.h"

namespace db {
class TaggingData;
}

namespace categories::tagging {

// The ids of the menu's entries; the caller's own entries use ids above these.
enum class EventMenuId : u32 {
    tagAndDescribe = 1,
    selectRange = 2,
    addLabel = 3,
    addPlayer = 4,
    setTeam = 5,
    removeLabel = 6,
    removePlayer = 7,
    removeTeam = 8,
    setComment = 9,
    removeComment = 10,
    changeTag = 11,
    selectAllOfTag = 12,
    synchronize = 13,
    hybridDrawing = 14,
    dynamicDrawing = 15,
    remove = 16,
    selectionCount = 1000,
};

// What the targets carry, over the live ones.
struct EventMenuFlags {
    bool anyLabels = false;
    bool anyPlayers = false;
    bool anyTeam = false;
    bool anyComment = false;
};

struct EventMenuItem {
    EventMenuId id{};
    std::string_view key;
    std::string_view icon;
    // A theme colour name; empty for the default.
    std::string_view color;
    bool enabled = true;
};

enum class EventMenuRowKind : u32 {
    // The plain row with the number of targets (its text made by the editor).
    count,
    // A section heading: items.front() holds its key, icon and colour.
    title,
    grid,
    separator,
    // Where the caller's own entries go.
    extension,
    // One plain row: items.front().
    plain,
};

struct EventMenuRow {
    EventMenuRowKind kind{};
    // Button size of a grid.
    float size = 0.0f;
    std::vector<EventMenuItem> items;
};

// The rows for `count` targets (at least 1); `singleValid` when the one target is live. A grid
// without items is left out.
std::vector<EventMenuRow> eventMenuRows(std::size_t count, bool singleValid, const EventMenuFlags& flags);

// The selected events in timeline order, stale ones left out, with the clicked event appended
// when it is not among them.
std::vector<tagging_data::EntityHandle> eventMenuTargets(const db::TaggingData& tagging,
                                                         const std::vector<tagging_data::EntityHandle>& selected,
                                                         tagging_data::EntityHandle clicked);

EventMenuFlags eventMenuFlags(const db::TaggingData& tagging, const std::vector<tagging_data::EntityHandle>& targets);

// "* items selected" with its first '*' replaced by the count.
std::string eventMenuCountText(std::string pluralText, std::size_t count);

// What the menu's answer is handled with; fixed when the menu opens.
struct EventMenuState {
    std::vector<tagging_data::EntityHandle> targets;
    // The clicked event's tag: the one "select all of this type" selects, whatever the count.
    Optional<Uuid> clickedTag;
    // The caller's claim of a chosen id (true: handled).
    Func<bool(u32)> claim;
};

}  // namespace categories::tagging
