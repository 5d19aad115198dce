#include "workspace/entity_cleanup.h"

#include <array>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/sql.h"
#include "workspace/workspace.h"
#include "workspace/row_read.h"

namespace {

constexpr std::array<std::string_view, 4> kTagGroupEntryTypeNames = {"tag", "player", "team", "label"};

// One literal statement per avatar table, so no name is ever formatted into SQL.
constexpr std::array<const char*, 2> kAvatarRemoveSql = {
    "DELETE FROM players_avatars2 WHERE player_uuid=?",
    "DELETE FROM teams_avatars2 WHERE team_uuid=?",
};

}  // namespace

std::string_view tagGroupEntryTypeName(TagGroupEntryType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kTagGroupEntryTypeNames.size() ? kTagGroupEntryTypeNames[index] : std::string_view{};
}

Optional<TagGroupEntryType> tagGroupEntryTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTagGroupEntryTypeNames.size(); ++i) {
        if (kTagGroupEntryTypeNames[i] == name) return static_cast<TagGroupEntryType>(i);
    }
    return {};
}

namespace workspace {

bool tagGroupEntriesRemove(Workspace& workspace, TagGroupEntryType type, const Uuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "DELETE FROM tag_groups_entries WHERE entry_type=? AND entry_uuid=?");
    statement.bind(1, std::string(tagGroupEntryTypeName(type)));
    bindUuid(statement, 2, uuid);
    return statement.exec() > 0;
}

Expected<ShortcutID, db::LookupError> shortcutIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT id FROM shortcuts WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return ShortcutID{*id};
}

bool shortcutRemove(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    const Expected<ShortcutID, db::LookupError> id = shortcutIdFromUuid(workspace, uuid);
    if (!id) return false;
    workspace.notifyEntityChange(workspace.shortcutsChanged, *id, EntityChange::removed);
    SQLite::Statement statement(workspace.database(), "DELETE FROM shortcuts WHERE uuid=?");
    bindUuid(statement, 1, uuid);
    return statement.exec() > 0;
}

bool avatarRemove(Workspace& workspace, AvatarTable table, const Uuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), kAvatarRemoveSql.at(static_cast<std::size_t>(table)));
    bindUuid(statement, 1, uuid);
    return statement.exec() > 0;
}

bool playerAvatarRemove(Workspace& workspace, const Uuid& playerUuid) {
    return avatarRemove(workspace, AvatarTable::players, playerUuid);
}

bool teamAvatarRemove(Workspace& workspace, const Uuid& teamUuid) {
    return avatarRemove(workspace, AvatarTable::teams, teamUuid);
}

}  // namespace workspace
