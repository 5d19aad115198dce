#include "program/entity_kind.h"

#include <array>

#include "program/name_table.h"

namespace exporter3 {

namespace {
constexpr std::array<std::string_view, kEntityKindCount> kIdFields = {
    "coding_board_id", "comment_id", "kit_id",       "label_id",   "match_id", "player_id",
    "report_id",       "tag_group_id", "tag_id",     "tagging_id", "team_id",  "shortcut_id",
};
constexpr std::array<std::string_view, kEntityKindCount> kNames = {
    "coding_board", "comment", "kit", "label", "match", "player",
    "report",       "tag_group", "tag", "tagging", "team", "shortcut",
};
constexpr std::array<std::string_view, kEntityKindCount> kIcons = {
    "icons/coding_board.webp", "icons/comment.webp",    "icons/container.webp",
    "icons/label.webp",        "icons/matches.webp",    "icons/players.webp",
    "icons/statistics.webp",   "icons/tag_group_symbolic.webp", "icons/tags.webp",
    "icons/tagging.webp",      "icons/teams.webp",      "icons/keyboard.webp",
};
}  // namespace

std::string_view kindName(EntityKind kind) {
    const std::string_view name = enumName(kNames, kind);
    return name.empty() ? kNames[static_cast<std::size_t>(EntityKind::Team)] : name;
}
Optional<EntityKind> kindFromName(std::string_view name) { return enumFromName<EntityKind>(kNames, name); }
std::string_view kindIcon(EntityKind kind) {
    const std::string_view icon = enumName(kIcons, kind);
    return icon.empty() ? kIcons[static_cast<std::size_t>(EntityKind::Team)] : icon;
}


std::string_view kindIdField(EntityKind kind) { return enumName(kIdFields, kind); }
Optional<EntityKind> kindFromIdField(std::string_view name) { return enumFromName<EntityKind>(kIdFields, name); }

}  // namespace exporter3
