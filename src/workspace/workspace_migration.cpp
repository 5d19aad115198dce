#include "workspace/workspace_migration.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fmt/format.h>

#include "util/error.h"
#include "util/log.h"
#include "workspace/shortcuts.h"
#include "workspace/soft_assertions.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {
namespace {

bool isSqlNameChar(char c, bool first) {
    if (c == '_' || (c >= 'a' && c <= 'z')) return true;
    return !first && c >= '0' && c <= '9';
}

// A column type is formatted into ALTER TABLE as well: allow the declared types and simple
// constraints ("INTEGER DEFAULT 0", "TEXT DEFAULT 'normal'") and nothing that could end the
// statement or open a comment.
void checkColumnType(std::string_view type) {
    bool ok = !type.empty();
    for (char c : type) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != ' ' && c != '\'') ok = false;
    }
    if (ok) {
        std::size_t quotes = 0;
        for (char c : type) quotes += c == '\'';
        ok = quotes % 2 == 0;
    }
    if (!ok) throwErrorText("Invalid column type '{}' in a database migration", type);
}

void execFormatted(SQLite::Database& db, const std::string& sql) { execSql(db, sql.c_str()); }

}  // namespace

void checkSqlName(std::string_view name) {
    bool ok = !name.empty();
    for (std::size_t i = 0; ok && i < name.size(); ++i) ok = isSqlNameChar(name[i], i == 0);
    if (!ok) throwErrorText("Invalid table or column name '{}' in a database migration", name);
}

void dropTable(SQLite::Database& db, std::string_view table) {
    checkSqlName(table);
    log::write(log::Debug, "[Database migration] Dropping table {}", table);
    execFormatted(db, fmt::format("DROP TABLE IF EXISTS {}", table));
}

void updateRowUuid(SQLite::Database& db, std::string_view table, const Uuid& uuid, i64 id) {
    checkSqlName(table);
    SQLite::Statement statement(db, fmt::format("UPDATE {} SET uuid=? WHERE id=?", table));
    bindUuid(statement, 1, uuid);
    statement.bind(2, static_cast<int64_t>(id));
    statement.exec();
}

void dropColumn(SQLite::Database& db, std::string_view table, std::string_view column) {
    checkSqlName(table);
    checkSqlName(column);
    log::write(log::Debug, "[Database migration] Removing column {} in table {}", column, table);
    execFormatted(db, fmt::format("ALTER TABLE {} DROP COLUMN {}", table, column));
}

void renameColumn(SQLite::Database& db, std::string_view table, std::string_view from, std::string_view to) {
    checkSqlName(table);
    checkSqlName(from);
    checkSqlName(to);
    log::write(log::Debug, "[Database migration] Renaming column {} to {} in table {}", from, to, table);
    execFormatted(db, fmt::format("ALTER TABLE {} RENAME COLUMN {} TO {}", table, from, to));
}

void rebuildAvatarTable(SQLite::Database& db, std::string_view table, std::string_view idColumn,
                        std::string_view uuidColumn) {
    checkSqlName(table);
    checkSqlName(idColumn);
    checkSqlName(uuidColumn);
    execFormatted(db, fmt::format("CREATE TABLE {}2 (id INTEGER, {} INTEGER, {} BLOB NOT NULL DEFAULT '', image_data BLOB)",
                                  table, idColumn, uuidColumn));
    execFormatted(db, fmt::format("INSERT INTO {}2 (id, {}, image_data) SELECT id, {}, image_data FROM {}", table,
                                  idColumn, idColumn, table));
    dropTable(db, table);
}

void readExtIds(Workspace& workspace, std::vector<ExtIdRow>& out, std::string_view column, std::string_view table) {
    checkSqlName(column);
    checkSqlName(table);
    SQLite::Statement query(workspace.database(), fmt::format("SELECT id, {} FROM {}", column, table));
    while (query.executeStep()) {
        SQLite::Column ext = query.getColumn(1);
        if (!ext.isInteger()) {
            workspace.softAssertions().report("col_ext_id");
            continue;
        }
        out.push_back(ExtIdRow{query.getColumn(0).getInt64(), ext.getInt64(), Uuid{}});
    }
}

void addColumn(SQLite::Database& db, std::string_view table, std::string_view column, std::string_view type) {
    checkSqlName(table);
    checkSqlName(column);
    checkColumnType(type);
    log::write(log::Debug, "[Database migration] Adding column {} (type {}) to table {}", column, type, table);
    const std::string_view firstWord = type.substr(0, type.find(' '));
    {
        SQLite::Statement info(db, fmt::format("PRAGMA table_info({})", table));
        while (info.executeStep()) {
            if (info.getColumn("name").getString() != column) continue;
            const std::string declared = info.getColumn("type").getString();
            if (declared != firstWord)
                throwErrorText("Table {}, column {}: Mismatching column type. Expected {}, got {}", table, column,
                               type, declared);
            return;
        }
    }  // the pragma is finalised before the table is altered
    execFormatted(db, fmt::format("ALTER TABLE {} ADD COLUMN {} {}", table, column, type));
}

void convertShortcutIdColumn(Workspace& workspace, std::string_view table) {
    SQLite::Database& db = workspace.database();
    addColumn(db, table, "shortcut_uuid", "BLOB");
    struct Row {
        i64 id = 0;
        i64 shortcutId = 0;
        Uuid uuid;
    };
    std::vector<Row> rows;
    {
        SQLite::Statement query(db, fmt::format("SELECT id, shortcut_id FROM {}", table));
        while (query.executeStep()) {
            // A NULL id reads as 0, which names no shortcut.
            SQLite::Column shortcut = query.getColumn(1);
            rows.push_back(Row{query.getColumn(0).getInt64(), shortcut.isNull() ? 0 : shortcut.getInt64(), Uuid{}});
        }
    }
    // Every lookup finishes before the first update.
    for (Row& row : rows) {
        if (row.shortcutId == 0) continue;
        auto uuid = shortcutUuidFromId(workspace, ShortcutID{row.shortcutId});
        if (uuid) row.uuid = *uuid;
    }
    for (const Row& row : rows) {
        SQLite::Statement update(db, fmt::format("UPDATE {} SET shortcut_uuid=? WHERE id=?", table));
        bindUuid(update, 1, row.uuid);
        update.bind(2, static_cast<int64_t>(row.id));
        update.exec();
    }
    dropColumn(db, table, "shortcut_id");
}

void backfillUuids(SQLite::Database& db, std::string_view table) {
    addColumn(db, table, "uuid", "BLOB");
    std::vector<i64> ids;
    {
        SQLite::Statement query(db, fmt::format("SELECT id FROM {}", table));
        while (query.executeStep()) ids.push_back(query.getColumn(0).getInt64());
    }
    for (i64 id : ids) {
        SQLite::Statement update(db, fmt::format("UPDATE {} SET uuid = ? WHERE id = ?", table));
        bindUuid(update, 1, Uuid::random());
        update.bind(2, static_cast<int64_t>(id));
        update.exec();
    }
}

}  // namespace workspace
