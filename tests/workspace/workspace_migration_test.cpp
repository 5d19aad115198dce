#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <SQLiteCpp/Exception.h>

#include "support/log_capture.h"
#include "workspace/soft_assertions.h"
#include "workspace/workspace_migration.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

// The routines run on scratch tables beside a fresh workspace's schema, so that the current
// tables (teams_avatars2 among them) never get in the way.
class MigrationToolkitTest : public ws_test::EntityFixture {
protected:
    SQLite::Database& db() { return ws->database(); }
    bool hasColumn(const std::string& table, const std::string& column) {
        return value(fmt::format("SELECT count(*) FROM pragma_table_info('{}') WHERE name='{}'", table, column)) == "1";
    }
    bool hasTable(const std::string& table) {
        return value(fmt::format("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='{}'", table)) == "1";
    }
};

TEST_F(MigrationToolkitTest, AddColumnKeepsMatchingTypesAddsMissingAndRefusesMismatches) {
    struct Case {
        const char* declared;  // the existing column's declaration; nullptr: no such column
        const char* column;
        const char* type;
        const char* error;  // nullptr: succeeds
        const char* valueAfter;
    };
    const Case cases[] = {
        {"imported INTEGER", "imported", "INTEGER DEFAULT 0", nullptr, "7"},
        {"imported TEXT", "imported", "INTEGER DEFAULT 0",
         "Table old_teams, column imported: Mismatching column type. Expected INTEGER DEFAULT 0, got TEXT", nullptr},
        {"imported", "imported", "INTEGER", "Table old_teams, column imported: Mismatching column type. Expected INTEGER, got ",
         nullptr},
        {nullptr, "imported", "INTEGER DEFAULT 0", nullptr, "0"},
        {nullptr, "imported", "INTEGER DEFAULT NULL", nullptr, "NULL"},
        {nullptr, "style", "TEXT DEFAULT 'normal'", nullptr, "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " over " + (c.declared ? c.declared : "nothing"));
        exec("DROP TABLE IF EXISTS old_teams");
        exec(fmt::format("CREATE TABLE old_teams(id INTEGER{}{})", c.declared ? "," : "", c.declared ? c.declared : ""));
        exec(c.declared ? "INSERT INTO old_teams VALUES(1, 7)" : "INSERT INTO old_teams VALUES(1)");
        ws_test::LogCapture log;
        if (c.error) {
            try {
                workspace::addColumn(db(), "old_teams", c.column, c.type);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()), c.error);
            }
        } else {
            workspace::addColumn(db(), "old_teams", c.column, c.type);
            EXPECT_EQ(value(fmt::format("SELECT {} FROM old_teams", c.column)), c.valueAfter);
        }
        // The line is written also when the column is there already.
        EXPECT_NE(log.take().find(fmt::format("[Database migration] Adding column {} (type {}) to table old_teams",
                                              c.column, c.type)),
                  std::string::npos);
    }

    // A name differing only in case is no match, and SQLite refuses the duplicate.
    EXPECT_THROW(workspace::addColumn(db(), "old_teams", "Style", "TEXT"), std::exception);
    // A missing table yields no pragma rows; the ALTER TABLE is refused.
    EXPECT_THROW(workspace::addColumn(db(), "no_such_table", "x", "TEXT"), SQLite::Exception);
}

TEST_F(MigrationToolkitTest, NamesAndTypesOutsideThePlainFormsRaiseBeforeAnyStatement) {
    exec("CREATE TABLE old_teams(id INTEGER, name TEXT)");
    for (const char* name : {"", "Teams", "1teams", "old-teams", "old teams", "old_teams;DROP TABLE teams", "x'",
                             "old_teams--", "tëams"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(workspace::checkSqlName(name), std::runtime_error);
        EXPECT_THROW(workspace::dropTable(db(), name), std::runtime_error);
        EXPECT_THROW(workspace::addColumn(db(), "old_teams", name, "TEXT"), std::runtime_error);
        EXPECT_THROW(workspace::renameColumn(db(), "old_teams", "name", name), std::runtime_error);
    }
    for (const char* type : {"", "TEXT; DROP TABLE teams", "TEXT DEFAULT 'x", "TEXT -- note", "TEXT)"}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(workspace::addColumn(db(), "old_teams", "extra", type), std::runtime_error);
    }
    EXPECT_FALSE(hasColumn("old_teams", "extra"));
    EXPECT_TRUE(hasTable("teams"));
    for (const char* name : {"_a", "teams_avatars2", "a1_b"}) EXPECT_NO_THROW(workspace::checkSqlName(name));
}

TEST_F(MigrationToolkitTest, ColumnAndTableChangesAndRowUuids) {
    exec("CREATE TABLE old_teams(id INTEGER, uuid BLOB, jpeg_data BLOB)");
    exec("INSERT INTO old_teams VALUES(1, " + blobLiteral(filledUuid(1)) + ", x'ff'), (2, NULL, NULL)");

    workspace::updateRowUuid(db(), "old_teams", filledUuid(9), 2);
    EXPECT_EQ(value("SELECT hex(uuid) FROM old_teams WHERE id=2"), "09090909090909090909090909090909");
    workspace::updateRowUuid(db(), "old_teams", Uuid{}, 1);
    EXPECT_EQ(value("SELECT uuid FROM old_teams WHERE id=1"), "NULL");
    workspace::updateRowUuid(db(), "old_teams", filledUuid(3), 42);  // no such row: nothing changes
    EXPECT_EQ(value("SELECT count(*) FROM old_teams WHERE uuid IS NOT NULL"), "1");

    workspace::renameColumn(db(), "old_teams", "jpeg_data", "image_data");
    EXPECT_EQ(value("SELECT hex(image_data) FROM old_teams WHERE id=1"), "FF");
    EXPECT_THROW(workspace::renameColumn(db(), "old_teams", "jpeg_data", "image_data"), SQLite::Exception);

    workspace::dropColumn(db(), "old_teams", "image_data");
    EXPECT_FALSE(hasColumn("old_teams", "image_data"));
    EXPECT_THROW(workspace::dropColumn(db(), "old_teams", "image_data"), SQLite::Exception);

    ws_test::LogCapture log;
    workspace::dropTable(db(), "no_such_table");
    workspace::dropTable(db(), "old_teams");
    EXPECT_FALSE(hasTable("old_teams"));
    EXPECT_NE(log.take().find("[Database migration] Dropping table no_such_table"), std::string::npos);
}

TEST_F(MigrationToolkitTest, BackfillUuidsReplacesEveryUuidAndOnlyAddsTheColumnToAnEmptyTable) {
    exec("CREATE TABLE old_tags(id INTEGER, uuid BLOB)");
    exec("INSERT INTO old_tags VALUES(1, " + blobLiteral(filledUuid(1)) + "), (2, " + blobLiteral(filledUuid(1)) +
         "), (3, NULL)");
    workspace::backfillUuids(db(), "old_tags");
    std::set<std::string> uuids;
    SQLite::Statement rows(db(), "SELECT hex(uuid), length(uuid) FROM old_tags");
    while (rows.executeStep()) {
        EXPECT_EQ(rows.getColumn(1).getInt(), 16);
        uuids.insert(rows.getColumn(0).getString());
    }
    EXPECT_EQ(uuids.size(), 3u);
    EXPECT_FALSE(uuids.contains("01010101010101010101010101010101"));

    exec("CREATE TABLE old_empty(id INTEGER)");
    workspace::backfillUuids(db(), "old_empty");
    EXPECT_TRUE(hasColumn("old_empty", "uuid"));
    EXPECT_EQ(value("SELECT count(*) FROM old_empty"), "0");
}

TEST_F(MigrationToolkitTest, ConvertShortcutIdColumnLooksEveryIdUpAndDropsTheOldColumn) {
    exec("INSERT INTO shortcuts(id, uuid, type, shortcut) VALUES(5, " + blobLiteral(filledUuid(5)) + ", 'tag', 'a')");
    exec("CREATE TABLE old_labels(id INTEGER, shortcut_id INTEGER)");
    // A live shortcut, NULL, a deleted shortcut, 0.
    exec("INSERT INTO old_labels VALUES(1, 5), (2, NULL), (3, 77), (4, 0)");
    workspace::convertShortcutIdColumn(*ws, "old_labels");
    EXPECT_FALSE(hasColumn("old_labels", "shortcut_id"));
    EXPECT_EQ(value("SELECT hex(shortcut_uuid) FROM old_labels WHERE id=1"), "05050505050505050505050505050505");
    EXPECT_EQ(value("SELECT count(*) FROM old_labels WHERE shortcut_uuid IS NULL"), "3");

    // With no rows the column is still dropped; without the column nothing can be converted.
    exec("CREATE TABLE old_empty(id INTEGER, shortcut_id INTEGER)");
    workspace::convertShortcutIdColumn(*ws, "old_empty");
    EXPECT_FALSE(hasColumn("old_empty", "shortcut_id"));
    EXPECT_THROW(workspace::convertShortcutIdColumn(*ws, "old_empty"), SQLite::Exception);
}

TEST_F(MigrationToolkitTest, RebuildAvatarTableCopiesEveryRowAndASecondRebuildFails) {
    exec("CREATE TABLE old_avatars(id INTEGER, team_id INTEGER, image_data BLOB)");
    exec("INSERT INTO old_avatars VALUES(3, 10, x'01'), (8, 11, x'0202'), (9, 10, NULL)");
    workspace::rebuildAvatarTable(db(), "old_avatars", "team_id", "team_uuid");
    EXPECT_FALSE(hasTable("old_avatars"));
    EXPECT_EQ(value("SELECT group_concat(id || ':' || team_id || ':' || hex(image_data) || ':' || "
                    "quote(team_uuid), ' ') FROM (SELECT * FROM old_avatars2 ORDER BY id)"),
              "3:10:01:'' 8:11:0202:'' 9:10::''");

    // The old table is back (as a stale copy could be), but the "2" table exists: nothing is copied.
    exec("CREATE TABLE old_avatars(id INTEGER, team_id INTEGER, image_data BLOB)");
    exec("INSERT INTO old_avatars VALUES(20, 12, NULL)");
    EXPECT_THROW(workspace::rebuildAvatarTable(db(), "old_avatars", "team_id", "team_uuid"), SQLite::Exception);
    EXPECT_EQ(value("SELECT count(*) FROM old_avatars2"), "3");
    EXPECT_TRUE(hasTable("old_avatars"));
}

TEST_F(MigrationToolkitTest, ReadExtIdsSkipsRowsWithoutAnIntegerOwnerAsOneSoftAssertionEach) {
    exec("CREATE TABLE old_avatars(id INTEGER, player_id)");
    exec("INSERT INTO old_avatars VALUES(1, 10), (2, NULL), (3, 'x'), (4, 12)");
    std::vector<workspace::ExtIdRow> rows{{99, 98, {}}};
    const std::size_t before = ws->softAssertions().count();
    workspace::readExtIds(*ws, rows, "player_id", "old_avatars");
    ASSERT_EQ(rows.size(), 3u);  // appended to, not cleared
    EXPECT_EQ(rows[0].id, 99);
    EXPECT_EQ(std::pair(rows[1].id, rows[1].extId), (std::pair<i64, i64>{1, 10}));
    EXPECT_EQ(std::pair(rows[2].id, rows[2].extId), (std::pair<i64, i64>{4, 12}));
    EXPECT_TRUE(rows[2].extUuid.isNull());
    EXPECT_EQ(ws->softAssertions().count(), before + 2);
    EXPECT_EQ(ws->softAssertions().texts().back(), "col_ext_id");
}

}  // namespace
