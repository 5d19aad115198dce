// The update steps that only change the layout of older tables or move rows between them. Each
// runs inside the chain's single transaction, so a failure halfway leaves the file as it was.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "util/str/string_util.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"
#include "workspace/workspace_migration.h"

co::Task<void> Workspace::migrateToVersion13() {
    workspace::addColumn(database(), "reports", "creation_date", "TEXT");
    co_return;
}

co::Task<void> Workspace::migrateToVersion19() {
    workspace::backfillUuids(database(), "tags");
    co_return;
}

co::Task<void> Workspace::migrateToVersion20() {
    workspace::renameColumn(database(), "teams_avatars", "jpeg_data", "image_data");
    workspace::renameColumn(database(), "players_avatars", "jpeg_data", "image_data");
    co_return;
}

co::Task<void> Workspace::migrateToVersion21() {
    for (const char* table : {"teams", "players", "tags"})
        workspace::addColumn(database(), table, "imported", "INTEGER DEFAULT 0");
    co_return;
}

co::Task<void> Workspace::migrateToVersion24() {
    for (const char* table : {"taggings", "teams", "players", "matches", "coding_boards", "tag_groups"})
        workspace::backfillUuids(database(), table);
    co_return;
}

co::Task<void> Workspace::migrateToVersion27() {
    // Every member of the old table is a tag; a member whose ids are not integers is dropped.
    std::vector<std::pair<i64, i64>> members;
    {
        SQLite::Statement query(database(), "SELECT * FROM tag_groups_entry");
        while (query.executeStep()) {
            SQLite::Column group = query.getColumn("tag_group_id");
            SQLite::Column tag = query.getColumn("tag_id");
            if (group.isInteger() && tag.isInteger()) members.emplace_back(group.getInt64(), tag.getInt64());
        }
    }
    for (auto [group, tag] : members) {
        SQLite::Statement insert(database(),
                                 "INSERT INTO tag_groups_entries(tag_group_id, entry_type, entry_id) VALUES (?,?,?)");
        insert.bind(1, static_cast<int64_t>(group));
        insert.bind(2, "tag");
        insert.bind(3, static_cast<int64_t>(tag));
        insert.exec();
    }
    workspace::dropTable(database(), "tag_groups_entry");
    co_return;
}

co::Task<void> Workspace::migrateToVersion28() {
    for (const char* table : {"teams", "players"})
        workspace::addColumn(database(), table, "shortcut_id", "INTEGER DEFAULT NULL");
    co_return;
}

co::Task<void> Workspace::migrateToVersion29() {
    for (const char* column : {"mod_shift", "mod_ctrl", "mod_alt"})
        workspace::addColumn(database(), "shortcuts", column, "INTEGER DEFAULT 0");
    co_return;
}

co::Task<void> Workspace::migrateToVersion30() {
    workspace::addColumn(database(), "tag_groups_entries", "entry_order", "INTEGER DEFAULT 0");
    workspace::addColumn(database(), "tag_groups", "variant", "TEXT DEFAULT 'normal'");
    co_return;
}

co::Task<void> Workspace::migrateToVersion32() {
    workspace::dropTable(database(), "lists_order");
    co_return;
}

co::Task<void> Workspace::migrateToVersion36() {
    // A row without a text name and surname keeps its name; its surname goes with the column.
    std::vector<std::pair<i64, std::string>> names;
    {
        SQLite::Statement query(database(), "SELECT * FROM players");
        while (query.executeStep()) {
            SQLite::Column id = query.getColumn("id");
            SQLite::Column name = query.getColumn("name");
            SQLite::Column surname = query.getColumn("surname");
            if (!id.isInteger() || !name.isText() || !surname.isText()) continue;
            names.emplace_back(id.getInt64(), str::trim(name.getString() + " " + surname.getString()));
        }
    }
    for (const auto& [id, name] : names) {
        SQLite::Statement update(database(), "UPDATE players SET name=? WHERE id=?");
        update.bind(1, name);
        update.bind(2, static_cast<int64_t>(id));
        update.exec();
    }
    workspace::dropColumn(database(), "players", "surname");
    co_return;
}

co::Task<void> Workspace::migrateToVersion37() {
    workspace::backfillUuids(database(), "shortcuts");
    co_return;
}
