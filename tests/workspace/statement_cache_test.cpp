// The kept statements of a workspace's connection: used again as new ones would be (parameters
// cleared, read lock released), a statement of its own for a nested use of the same text, and
// prepared anew after a schema change, so that reads by column name see the new columns.

#include <gtest/gtest.h>

#include <SQLiteCpp/Exception.h>

#include "entity_test_support.h"
#include "workspace/players.h"
#include "workspace/row_read.h"
#include "workspace/statement_cache.h"
#include "workspace/transaction.h"

namespace {

class StatementCacheTest : public ws_test::EntityFixture {};

TEST_F(StatementCacheTest, ComesBackLikeANewStatement) {
    workspace::StatementCache& cache = ws->statements();
    const u64 prepared = cache.preparedCount();
    {
        workspace::CachedStatement statement = cache.borrow("SELECT ?, 2");
        statement->bind(1, 41);
        ASSERT_TRUE(statement->executeStep());
        EXPECT_EQ(statement->getColumn(0).getInt(), 41);
    }
    {
        // Unbound parameters are NULL again, and the statement starts from its first row.
        workspace::CachedStatement statement = cache.borrow("SELECT ?, 2");
        ASSERT_TRUE(statement->executeStep());
        EXPECT_TRUE(statement->getColumn(0).isNull());
        EXPECT_EQ(statement->getColumn(1).getInt(), 2);
        EXPECT_FALSE(statement->executeStep());
    }
    EXPECT_EQ(cache.preparedCount(), prepared + 1);

    // While one use of a text is out, another gets a statement of its own; both step apart.
    {
        workspace::CachedStatement outer = cache.borrow(
            "WITH RECURSIVE n(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM n WHERE value < 3) SELECT value FROM n");
        ASSERT_TRUE(outer->executeStep());
        workspace::CachedStatement inner = cache.borrow(
            "WITH RECURSIVE n(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM n WHERE value < 3) SELECT value FROM n");
        ASSERT_TRUE(inner->executeStep());
        ASSERT_TRUE(inner->executeStep());
        EXPECT_EQ(inner->getColumn(0).getInt(), 2);
        ASSERT_TRUE(outer->executeStep());
        EXPECT_EQ(outer->getColumn(0).getInt(), 2);
    }
    EXPECT_EQ(cache.preparedCount(), prepared + 3);
}

// A read left half-way releases its lock when the statement goes back: another connection can
// write at once.
TEST_F(StatementCacheTest, AReadLeftHalfWayHoldsNoLock) {
    db::PlayerData a;
    a.name = "A";
    db::PlayerData b;
    b.name = "B";
    workspace::playerSave(*ws, a);
    workspace::playerSave(*ws, b);
    {
        workspace::CachedStatement statement = ws->statements().borrow("SELECT id FROM players ORDER BY id");
        ASSERT_TRUE(statement->executeStep());
    }
    SQLite::Database other = raw();
    other.exec("PRAGMA busy_timeout = 0");
    EXPECT_NO_THROW(other.exec("BEGIN EXCLUSIVE; DELETE FROM players WHERE name = 'B'; COMMIT"));
    EXPECT_EQ(workspace::playerListIds(*ws), std::vector<PlayerID>{*a.id});
}

// A failed write does not spoil the statement for the next use.
TEST_F(StatementCacheTest, AFailedStepLeavesItUsable) {
    exec("CREATE TABLE unique_names (name TEXT UNIQUE)");
    const char* insert = "INSERT INTO unique_names (name) VALUES (?)";
    {
        workspace::CachedStatement statement = ws->statements().borrow(insert);
        statement->bind(1, "x");
        statement->exec();
    }
    {
        workspace::CachedStatement statement = ws->statements().borrow(insert);
        statement->bind(1, "x");
        EXPECT_THROW(statement->exec(), SQLite::Exception);
    }
    {
        workspace::CachedStatement statement = ws->statements().borrow(insert);
        statement->bind(1, "y");
        EXPECT_EQ(statement->exec(), 1);
    }
    EXPECT_EQ(value("SELECT group_concat(name) FROM unique_names"), "x,y");
}

// After a column is added (and after the table is rebuilt with its columns in another order),
// a kept SELECT * reads the columns by their names where they now are.
TEST_F(StatementCacheTest, FollowsSchemaChanges) {
    exec("CREATE TABLE things (id INTEGER PRIMARY KEY, name TEXT)");
    exec("INSERT INTO things (name) VALUES ('first')");
    const char* select = "SELECT * FROM things WHERE id = 1";
    auto readName = [&] {
        workspace::CachedStatement statement = ws->statements().borrow(select);
        EXPECT_TRUE(statement->executeStep());
        return workspace::readTextColumn(*statement, "name").value_or("<none>");
    };
    EXPECT_EQ(readName(), "first");

    exec("ALTER TABLE things ADD COLUMN colour TEXT DEFAULT 'red'");
    {
        workspace::CachedStatement statement = ws->statements().borrow(select);
        ASSERT_TRUE(statement->executeStep());
        EXPECT_EQ(workspace::readTextColumn(*statement, "colour").value_or("<none>"), "red");
    }

    exec("CREATE TABLE things_new (colour TEXT, name TEXT, id INTEGER PRIMARY KEY)");
    exec("INSERT INTO things_new (colour, name, id) SELECT colour, name, id FROM things");
    exec("DROP TABLE things");
    exec("ALTER TABLE things_new RENAME TO things");
    EXPECT_EQ(readName(), "first");
}

// Players read through kept statements equal their rows, also inside one read transaction, and
// reading again prepares nothing.
TEST_F(StatementCacheTest, PlayersReadAgainWithoutPreparing) {
    db::PlayerData player;
    player.name = "Ada";
    player.setMetadata(PlayerMetadataType::number, "10");
    workspace::playerSave(*ws, player);
    db::PlayerData first;
    ASSERT_TRUE(workspace::playerGet(*ws, *player.id, first));
    const u64 prepared = ws->statements().preparedCount();
    {
        workspace::ReadTransaction oneRead(*ws);
        for (int i = 0; i < 3; ++i) {
            db::PlayerData again;
            ASSERT_TRUE(workspace::playerGet(*ws, *player.id, again));
            EXPECT_EQ(again.name, "Ada");
            EXPECT_EQ(again.uuid, player.uuid);
            EXPECT_EQ(again.metadata, first.metadata);
        }
    }
    EXPECT_EQ(ws->statements().preparedCount(), prepared);
    // The read transaction has ended: a transaction can begin.
    EXPECT_NO_THROW(workspace::beginTransaction(*ws)->commit());
}

}  // namespace
