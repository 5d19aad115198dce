#include "program/entity_kind.h"

#include <array>

#include "program/name_table.h"

namespace exporter3 {

namespace {
constexpr std::array<std::string_view, kEntityKindCount> kIdFields = {
    "coding_board_id", "comment_id", "kit_id",       "label_id",   "match_id", "player_id",
    "report_id",       "tag_group_id", "tag_id",     "tagging_id", "team_id",  "shortcut_id",
};
}  // namespace

std::string_view kindIdField(EntityKind kind) { return enumName(kIdFields, kind); }
Optional<EntityKind> kindFromIdField(std::string_view name) { return enumFromName<EntityKind>(kIdFields, name); }

}  // namespace exporter3
