#pragma once
// The typed row ids of the workspace tables, the tagged entity id of mixed-kind lists and the
// kind of a change that the workspace's change signals announce.

#include <variant>

#include "program/entity_kind.h"
#include "util/types.h"
#include "workspace/declare_id.h"

namespace db {
struct MediaData;
struct CodingBoardData;
struct CommentData;
struct LabelData;
struct MatchData;
struct PlayerData;
struct ReportData;
struct TaggingData;
struct TagGroupData;
struct TagData;
struct TeamData;
struct ShortcutData;
}  // namespace db

#define WORKSPACE_DECLARE_ID(Name, Data)                                  \
    struct Name : declare_id_impl::DeclareId<long, Name, db::Data> {      \
        using DeclareId::DeclareId;                                       \
    }

WORKSPACE_DECLARE_ID(MediaID, MediaData);
WORKSPACE_DECLARE_ID(CodingBoardID, CodingBoardData);
WORKSPACE_DECLARE_ID(CommentID, CommentData);
WORKSPACE_DECLARE_ID(LabelID, LabelData);
WORKSPACE_DECLARE_ID(MatchID, MatchData);
WORKSPACE_DECLARE_ID(PlayerID, PlayerData);
WORKSPACE_DECLARE_ID(ReportID, ReportData);
WORKSPACE_DECLARE_ID(TaggingID, TaggingData);
WORKSPACE_DECLARE_ID(TagGroupID, TagGroupData);
WORKSPACE_DECLARE_ID(TagID, TagData);
WORKSPACE_DECLARE_ID(TeamID, TeamData);
WORKSPACE_DECLARE_ID(ShortcutID, ShortcutData);

#undef WORKSPACE_DECLARE_ID

// One typed row id of any entity kind. The alternatives, by index: 0 coding board, 1 comment,
// 2 kit (a tag group row of the kit variant), 3 label, 4 match, 5 player, 6 report, 7 tagging,
// 8 tag group, 9 tag, 10 team, 11 shortcut. Kit and tag group hold the same id type, so build
// one with std::in_place_index.
using EntityId = std::variant<CodingBoardID, CommentID, TagGroupID, LabelID, MatchID, PlayerID, ReportID, TaggingID,
                              TagGroupID, TagID, TeamID, ShortcutID>;

namespace entity_id_index {
inline constexpr std::size_t CodingBoard = 0;
inline constexpr std::size_t Comment = 1;
inline constexpr std::size_t Kit = 2;
inline constexpr std::size_t Label = 3;
inline constexpr std::size_t Match = 4;
inline constexpr std::size_t Player = 5;
inline constexpr std::size_t Report = 6;
inline constexpr std::size_t Tagging = 7;
inline constexpr std::size_t TagGroup = 8;
inline constexpr std::size_t Tag = 9;
inline constexpr std::size_t Team = 10;
inline constexpr std::size_t Shortcut = 11;
}  // namespace entity_id_index

// The kind of the alternative the id holds. The alternative order and the kind numbers differ
// for tagging, tag group and tag, so code never converts one into the other by index.
exporter3::EntityKind entityIdKind(const EntityId& id);
// The id of that kind holding the row id: kit always as the kit alternative, never as a tag group.
EntityId entityIdFromKind(exporter3::EntityKind kind, long rowId);

// What happened to a row: a new row was inserted, an existing row was updated, or the row is
// about to be deleted (announced before the DELETE).
enum class EntityChange : u32 { created = 0, changed = 1, removed = 2 };
