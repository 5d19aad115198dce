#pragma once
// The schema-changing routines the migration steps are made of. Each one runs its statements on
// the workspace's connection without a transaction of its own (the chain holds one around all
// steps) and reports failure by exception. Table and column names are formatted into the SQL
// text, so every name is checked against ^[a-z_][a-z0-9_]*$ first and any other name raises.

#include <string_view>
#include <vector>

#include "util/types.h"
#include "util/uuid.h"

namespace SQLite {
class Database;
}  // namespace SQLite

class Workspace;

namespace workspace {

// One row of a table that refers to its owner (a player or a team) by row id; the caller fills
// in the owner's uuid.
struct ExtIdRow {
    i64 id = 0;
    i64 extId = 0;
    Uuid extUuid;
};

// Raises unless `name` is a plain lower-case identifier that can go into SQL text unquoted.
void checkSqlName(std::string_view name);

void dropTable(SQLite::Database& db, std::string_view table);
// Sets the row's uuid; the nil uuid is written as NULL.
void updateRowUuid(SQLite::Database& db, std::string_view table, const Uuid& uuid, i64 id);
void dropColumn(SQLite::Database& db, std::string_view table, std::string_view column);
void renameColumn(SQLite::Database& db, std::string_view table, std::string_view from, std::string_view to);
// Copies an older avatar table into "<table>2" (owner uuid '' everywhere) and drops the old one.
// Fails when "<table>2" exists already, before anything is copied.
void rebuildAvatarTable(SQLite::Database& db, std::string_view table, std::string_view idColumn,
                        std::string_view uuidColumn);
// Appends one element per row whose owner id is an integer; any other row is reported as the
// soft assertion "col_ext_id" and skipped.
void readExtIds(Workspace& workspace, std::vector<ExtIdRow>& out, std::string_view column, std::string_view table);
// Adds the column unless present; a present column whose declared type differs from the first
// word of `type` raises.
void addColumn(SQLite::Database& db, std::string_view table, std::string_view column, std::string_view type);
// Replaces the table's shortcut_id column by shortcut_uuid; ids without a shortcut become NULL.
void convertShortcutIdColumn(Workspace& workspace, std::string_view table);
// Adds a uuid column if missing and gives every row a new random uuid (existing ones included).
void backfillUuids(SQLite::Database& db, std::string_view table);

}  // namespace workspace
