#include <gtest/gtest.h>

#include <map>
#include <string>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/uuid.h"
#include "workspace/schema.h"
#include "workspace/workspace.h"
#include "workspace_test_support.h"

namespace {

using ws_test::run;

// The schema as SQLite stores it after a complete run: every statement's text as written, with
// "IF NOT EXISTS" and a trailing ";" dropped by SQLite itself.
const std::map<std::string, std::string> kTables = {
    {"analysis_tasks", "CREATE TABLE analysis_tasks(uuid BLOB,target_media_id INTEGER,strip_uuid BLOB,PRIMARY KEY(uuid))"},
    {"coding_boards", "CREATE TABLE coding_boards(id INTEGER,uuid BLOB,name TEXT,data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"comments", "CREATE TABLE comments(id INTEGER,uuid BLOB,text TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
    {"info", "CREATE TABLE info(name TEXT NOT NULL UNIQUE, data BLOB)"},
    {"labels", "CREATE TABLE labels(id INTEGER,uuid BLOB,name TEXT,color TEXT,shortcut_uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"matches",
     "CREATE TABLE matches(id INTEGER,uuid BLOB,name TEXT,place TEXT,date TEXT,hour TEXT,host_team_uuid BLOB,guest_team_uuid "
     "BLOB,host_team_name TEXT,guest_team_name TEXT,host_goals INTEGER,guest_goals INTEGER,PRIMARY KEY(id AUTOINCREMENT))"},
    {"media",
     "CREATE TABLE media (id INTEGER,uuid BLOB,name TEXT,type TEXT,dir_id INTEGER,data BLOB,creation_time TIMESTAMP DEFAULT "
     "CURRENT_TIMESTAMP,depends TEXT,m_file_type TEXT,m_file_size INTEGER,cloud_connected INTEGER DEFAULT 0,PRIMARY KEY(id "
     "AUTOINCREMENT))"},
    {"media_metadata", "CREATE TABLE media_metadata (id INTEGER,media_id INTEGER,type TEXT,value TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
    {"media_resources",
     "CREATE TABLE media_resources (id INTEGER,media_id INTEGER NOT NULL,name TEXT NOT NULL,data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"media_thumbs",
     "CREATE TABLE media_thumbs (id INTEGER,media_id INTEGER NOT NULL UNIQUE,jpeg_data BLOB NOT NULL,duration INTEGER,PRIMARY "
     "KEY(id AUTOINCREMENT))"},
    {"media_trashcan", "CREATE TABLE media_trashcan (media_id INTEGER,created_at TEXT NOT NULL,PRIMARY KEY(media_id))"},
    {"object_states", "CREATE TABLE object_states(state_type TEXT,object_type TEXT,name TEXT,data BLOB)"},
    {"pitches", "CREATE TABLE pitches (id INTEGER,name TEXT,data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"players",
     "CREATE TABLE players(id INTEGER,uuid BLOB,team_uuid BLOB,name TEXT,imported INTEGER DEFAULT 0,shortcut_uuid BLOB,PRIMARY "
     "KEY(id AUTOINCREMENT))"},
    {"players_metadata", "CREATE TABLE players_metadata (id INTEGER,player_id INTEGER,key TEXT,value TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
    {"reports",
     "CREATE TABLE reports (\tid\tINTEGER,uuid\tBLOB NOT NULL,name\tTEXT,data\tBLOB,creation_date TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
    {"shortcuts",
     "CREATE TABLE shortcuts(id INTEGER,uuid BLOB NOT NULL,type TEXT,shortcut TEXT,mod_shift INTEGER DEFAULT 0,mod_ctrl INTEGER "
     "DEFAULT 0,mod_alt INTEGER DEFAULT 0,PRIMARY KEY(id AUTOINCREMENT))"},
    {"static_drawing_images", "CREATE TABLE static_drawing_images (id INTEGER,uuid BLOB,jpeg_data\tBLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"taggings", "CREATE TABLE taggings (id INTEGER,media_id INTEGER,name TEXT,data BLOB,uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"tag_groups_entries",
     "CREATE TABLE tag_groups_entries(id INTEGER,tag_group_id INTEGER,entry_type TEXT,entry_uuid INTEGER,PRIMARY KEY(id AUTOINCREMENT))"},
    {"tag_groups",
     "CREATE TABLE tag_groups(id INTEGER,variant TEXT,uuid BLOB,name TEXT,description TEXT,color TEXT,shortcut_uuid BLOB,PRIMARY "
     "KEY(id AUTOINCREMENT))"},
    {"tags",
     "CREATE TABLE tags(id INTEGER,uuid BLOB,name TEXT,description TEXT,color TEXT,time_before REAL,time_after REAL,shortcut_uuid "
     "BLOB,imported INTEGER DEFAULT 0,params BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"teams",
     "CREATE TABLE teams(id INTEGER,uuid BLOB,name TEXT NOT NULL,creation_date TEXT,jpeg_data BLOB,imported INTEGER DEFAULT "
     "0,shortcut_uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"sqlite_sequence", "CREATE TABLE sqlite_sequence(name,seq)"},
};

const std::map<std::string, std::string> kAvatarTables = {
    {"players_avatars2", "CREATE TABLE players_avatars2(id INTEGER,player_uuid BLOB NOT NULL,image_data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
    {"teams_avatars2", "CREATE TABLE teams_avatars2(id INTEGER,team_uuid BLOB NOT NULL,image_data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
};

const std::map<std::string, std::string> kIndexes = {
    {"coding_boards_uuid", "CREATE INDEX coding_boards_uuid ON coding_boards(uuid)"},
    {"comments_uuid", "CREATE INDEX comments_uuid ON comments(uuid)"},
    {"comments_text", "CREATE INDEX comments_text ON comments(text)"},
    {"labels_uuid", "CREATE INDEX labels_uuid ON labels(uuid)"},
    {"matches_uuid", "CREATE INDEX matches_uuid ON matches(uuid)"},
    {"media_name", "CREATE INDEX media_name ON media(name)"},
    {"media_uuid", "CREATE INDEX media_uuid ON media(uuid)"},
    {"media_dir_id", "CREATE INDEX media_dir_id ON media(dir_id)"},
    {"media_metadata_media_id", "CREATE INDEX media_metadata_media_id ON media_metadata(media_id)"},
    {"media_metadata_type", "CREATE INDEX media_metadata_type ON media_metadata(type)"},
    {"media_trashcan_created_at", "CREATE INDEX media_trashcan_created_at ON media_trashcan(created_at)"},
    {"players_uuid", "CREATE INDEX players_uuid ON players(uuid)"},
    {"players_metadata_player_id", "CREATE INDEX players_metadata_player_id ON players_metadata(player_id)"},
    {"players_metadata_key", "CREATE INDEX players_metadata_key ON players_metadata(key)"},
    {"reports_uuid", "CREATE INDEX reports_uuid ON reports(uuid)"},
    {"shortcuts_shortcut", "CREATE INDEX shortcuts_shortcut ON shortcuts(shortcut)"},
    {"shortcuts_shortcut_uuid", "CREATE INDEX shortcuts_shortcut_uuid ON shortcuts(uuid)"},
    {"taggings_uuid", "CREATE INDEX taggings_uuid ON taggings(uuid)"},
    {"tag_groups_entries_tag_group_id", "CREATE INDEX tag_groups_entries_tag_group_id ON tag_groups_entries(tag_group_id)"},
    {"tag_groups_entries_entry_type", "CREATE INDEX tag_groups_entries_entry_type ON tag_groups_entries(entry_type)"},
    {"tag_groups_entries_entry_uuid", "CREATE INDEX tag_groups_entries_entry_uuid ON tag_groups_entries(entry_uuid)"},
    {"tag_groups_uuid", "CREATE INDEX tag_groups_uuid ON tag_groups(uuid)"},
    {"tag_groups_variant", "CREATE INDEX tag_groups_variant ON tag_groups(variant)"},
    {"tags_uuid", "CREATE INDEX tags_uuid ON tags(uuid)"},
    {"teams_uuid", "CREATE INDEX teams_uuid ON teams(uuid)"},
    {"players_avatars2_player_uuid", "CREATE UNIQUE INDEX players_avatars2_player_uuid ON players_avatars2(player_uuid)"},
    {"teams_avatars2_team_uuid", "CREATE UNIQUE INDEX teams_avatars2_team_uuid ON teams_avatars2(team_uuid)"},
};

// SQLite's own indexes for the UNIQUE and non-integer PRIMARY KEY constraints have no text.
const std::vector<std::string> kAutomaticIndexes = {"sqlite_autoindex_analysis_tasks_1", "sqlite_autoindex_info_1",
                                                    "sqlite_autoindex_media_thumbs_1"};

struct Schema {
    std::map<std::string, std::string> tables;
    std::map<std::string, std::string> indexes;
    std::vector<std::string> automatic;
};

Schema readSchema(SQLite::Database& db) {
    Schema schema;
    SQLite::Statement statement(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name");
    while (statement.executeStep()) {
        const std::string type = statement.getColumn(0).getString();
        const std::string name = statement.getColumn(1).getString();
        if (statement.getColumn(2).isNull()) schema.automatic.push_back(name);
        else if (type == "table") schema.tables[name] = statement.getColumn(2).getString();
        else schema.indexes[name] = statement.getColumn(2).getString();
    }
    return schema;
}

class SchemaTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = workspace::makeWorkspace(&host, dir.str());
        ws->openDatabase();
    }
    Shared<Workspace> ws;
};

TEST_F(SchemaTest, FullRunStoresEveryStatementExactly) {
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesAndIndexes));
    Schema schema = readSchema(ws->database());
    std::map<std::string, std::string> tables = kTables;
    tables.insert(kAvatarTables.begin(), kAvatarTables.end());
    EXPECT_EQ(schema.tables, tables);
    EXPECT_EQ(schema.indexes, kIndexes);
    EXPECT_EQ(schema.automatic, kAutomaticIndexes);
}

TEST_F(SchemaTest, TablesOnlyMakesNoIndexAndNoAvatarTable) {
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesOnly));
    Schema schema = readSchema(ws->database());
    EXPECT_EQ(schema.tables, kTables);
    EXPECT_TRUE(schema.indexes.empty());
    EXPECT_EQ(schema.automatic, kAutomaticIndexes);
}

TEST_F(SchemaTest, RunsAreIdempotentInEitherOrder) {
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesOnly));
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesAndIndexes));
    const Schema first = readSchema(ws->database());
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesAndIndexes));
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesOnly));
    const Schema second = readSchema(ws->database());
    EXPECT_EQ(first.tables, second.tables);
    EXPECT_EQ(first.indexes, second.indexes);
}

TEST_F(SchemaTest, AnOlderTableIsLeftAloneUntilAnIndexNeedsItsMissingColumn) {
    ws->database().exec("CREATE TABLE media (id INTEGER PRIMARY KEY, name TEXT, uuid BLOB)");
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesOnly));
    EXPECT_EQ(readSchema(ws->database()).tables.at("media"), "CREATE TABLE media (id INTEGER PRIMARY KEY, name TEXT, uuid BLOB)");

    try {
        run(*ws, ws->createTables(workspace::CreateTableMode::TablesAndIndexes));
        FAIL() << "the dir_id index must fail";
    } catch (const SQLite::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("no such column"), std::string::npos) << e.what();
    }
    // Everything before the failing statement was created; what follows it was not.
    const Schema schema = readSchema(ws->database());
    EXPECT_TRUE(schema.indexes.contains("matches_uuid"));
    EXPECT_TRUE(schema.indexes.contains("media_uuid"));
    EXPECT_FALSE(schema.indexes.contains("media_dir_id"));
    EXPECT_FALSE(schema.indexes.contains("teams_uuid"));
}

TEST_F(SchemaTest, ColumnDefaultsAndRowIdsBehaveAsTheAccessorsExpect) {
    run(*ws, ws->createTables(workspace::CreateTableMode::TablesAndIndexes));
    SQLite::Database& db = ws->database();

    // entry_uuid is declared INTEGER but keeps a 16-byte BLOB as it is.
    const Uuid uuid = Uuid::random();
    SQLite::Statement insert(db, "INSERT INTO tag_groups_entries (tag_group_id, entry_type, entry_uuid) VALUES (1, 'tag', ?)");
    insert.bind(1, uuid.bytes.data(), 16);
    insert.exec();
    SQLite::Statement read(db, "SELECT typeof(entry_uuid), entry_uuid FROM tag_groups_entries");
    ASSERT_TRUE(read.executeStep());
    EXPECT_EQ(read.getColumn(0).getString(), "blob");
    EXPECT_EQ(Uuid::fromBytes(read.getColumn(1).getBlob()), uuid);

    db.exec("INSERT INTO media (type) VALUES ('cut')");
    SQLite::Statement media(db, "SELECT cloud_connected, creation_time >= datetime('now', '-1 minute') FROM media");
    ASSERT_TRUE(media.executeStep());
    EXPECT_EQ(media.getColumn(0).getInt(), 0);
    EXPECT_EQ(media.getColumn(1).getInt(), 1);

    // AUTOINCREMENT never hands out the id of a deleted last row again.
    db.exec("INSERT INTO media (type) VALUES ('cut')");
    db.exec("DELETE FROM media WHERE id = 2");
    db.exec("INSERT INTO media (type) VALUES ('cut')");
    EXPECT_EQ(db.getLastInsertRowid(), 3);
}

TEST_F(SchemaTest, AvatarTableIsCurrentLayoutWithAUniqueUuid) {
    workspace::createAvatarTable(ws->database(), "teams_avatars2", "team_uuid");
    workspace::createAvatarTable(ws->database(), "teams_avatars2", "team_uuid");
    ws->database().exec("INSERT INTO teams_avatars2 (team_uuid) VALUES (x'01')");
    EXPECT_THROW(ws->database().exec("INSERT INTO teams_avatars2 (team_uuid) VALUES (x'01')"), SQLite::Exception);
}

}  // namespace
