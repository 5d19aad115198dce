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

// "coding_board", "comment" ... "shortcut": the "type" words of export files. Any other value
// gives "team", so a damaged kind never yields an empty type word.
std::string_view kindName(EntityKind kind);
// The kind of exactly that name (case-sensitive); no value for any other text.
Optional<EntityKind> kindFromName(std::string_view name);
// The kind's icon in the resource archive; "icons/teams.webp" for any other value.
std::string_view kindIcon(EntityKind kind);

// "coding_board_id", "comment_id" ... "shortcut_id"; empty for any other value.
std::string_view kindIdField(EntityKind kind);
// The kind of exactly that id field name; no value for any other text.
Optional<EntityKind> kindFromIdField(std::string_view name);

}  // namespace exporter3
