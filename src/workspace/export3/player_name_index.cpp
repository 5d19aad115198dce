#include "workspace/export3/player_name_index.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/players.h"
#include "workspace/workspace.h"

PlayerNameIndex::PlayerNameIndex(Workspace& workspace) {
    workspace.assertThread();
    // The statement of playerFindByName, so that "first" means the same row.
    SQLite::Statement statement(workspace.database(), "SELECT id, uuid, name FROM players");
    while (statement.executeStep())
        add(statement.getColumn(2).getString(), PlayerID{statement.getColumn(0).getInt64()});
}

Optional<PlayerID> PlayerNameIndex::find(std::string_view name) const {
    auto found = firstByName_.find(std::string(workspace::playerNameTrimmed(name)));
    if (found == firstByName_.end()) return std::nullopt;
    return found->second;
}

void PlayerNameIndex::add(std::string_view name, PlayerID id) {
    firstByName_.try_emplace(std::string(workspace::playerNameTrimmed(name)), id);
}
