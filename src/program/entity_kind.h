#pragma once
// The kinds of workspace entities, named by the id field that export files and the entity
// lists' stored sort orders use for them.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"

namespace exporter3 {

enum class EntityKind : u8 {
    CodingBoard = 0,
    Comment = 1,
    Kit = 2,
    Label = 3,
    Match = 4,
    Player = 5,
    Report = 6,
    TagGroup = 7,
    Tag = 8,
    Tagging = 9,
    Team = 10,
    Shortcut = 11,
};

inline constexpr u8 kEntityKindCount = 12;

// "coding_board_id", "comment_id" ... "shortcut_id"; empty for any other value.
std::string_view kindIdField(EntityKind kind);
// The kind of exactly that id field name; no value for any other text.
Optional<EntityKind> kindFromIdField(std::string_view name);

}  // namespace exporter3
