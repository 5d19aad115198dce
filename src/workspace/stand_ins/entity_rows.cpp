#include "workspace/stand_ins/entity_rows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "workspace/sql.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/workspace.h"

namespace workspace {

std::vector<ShortcutRow> shortcutList(Workspace& workspace) {
    workspace.assertThread();
    std::vector<ShortcutRow> rows;
    SQLite::Statement statement(workspace.database(), "SELECT id, uuid FROM shortcuts");
    while (statement.executeStep()) rows.push_back({ShortcutID{statement.getColumn(0).getInt64()}, readUuidColumn(statement, 1)});
    return rows;
}

std::vector<EntityId> shortcutOwnerTables(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    std::vector<EntityId> owners;
    struct Table {
        const char* sql;
        std::size_t alternative;
    };
    static constexpr Table kTables[] = {
        {"SELECT id FROM tags WHERE shortcut_uuid=?", entity_id_index::Tag},
        {"SELECT id FROM labels WHERE shortcut_uuid=?", entity_id_index::Label},
        {"SELECT id FROM tag_groups WHERE shortcut_uuid=?", entity_id_index::TagGroup},
        {"SELECT id FROM players WHERE shortcut_uuid=?", entity_id_index::Player},
        {"SELECT id FROM teams WHERE shortcut_uuid=?", entity_id_index::Team},
    };
    for (const Table& table : kTables) {
        SQLite::Statement statement(workspace.database(), table.sql);
        bindUuid(statement, 1, uuid);
        while (statement.executeStep()) {
            const long id = statement.getColumn(0).getInt64();
            switch (table.alternative) {
                case entity_id_index::Tag: owners.emplace_back(std::in_place_index<entity_id_index::Tag>, id); break;
                case entity_id_index::Label: owners.emplace_back(std::in_place_index<entity_id_index::Label>, id); break;
                case entity_id_index::TagGroup: owners.emplace_back(std::in_place_index<entity_id_index::TagGroup>, id); break;
                case entity_id_index::Player: owners.emplace_back(std::in_place_index<entity_id_index::Player>, id); break;
                default: owners.emplace_back(std::in_place_index<entity_id_index::Team>, id); break;
            }
        }
    }
    return owners;
}

void thumbnailRemove(Workspace& workspace, MediaID id) {
    SQLite::Statement statement(workspace.database(), "DELETE FROM media_thumbs WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
}

void objectStateSave(Workspace& workspace, std::string_view stateType, std::string_view objectType,
                     std::string_view name, std::string_view data) {
    workspace.assertThread();
    SQLite::Statement update(workspace.database(),
                             "UPDATE object_states SET data=? WHERE state_type=? AND object_type=? AND name=?");
    update.bind(1, data.data(), static_cast<int>(data.size()));
    update.bind(2, std::string(stateType));
    update.bind(3, std::string(objectType));
    update.bind(4, std::string(name));
    if (update.exec() > 0) return;
    SQLite::Statement insert(workspace.database(),
                             "INSERT INTO object_states (state_type, object_type, name, data) VALUES (?,?,?,?)");
    insert.bind(1, std::string(stateType));
    insert.bind(2, std::string(objectType));
    insert.bind(3, std::string(name));
    insert.bind(4, data.data(), static_cast<int>(data.size()));
    insert.exec();
}

}  // namespace workspace
