#include "workspace/schema.h"

#include <vector>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "workspace/sql.h"

// The statements are stored by SQLite as written (spacing and tabs included), so they are kept
// byte for byte as the schema has always had them.

namespace workspace {

namespace {

// One table group: its CREATE TABLE statements, then (with indexes) its CREATE INDEX statements
// and, for players and teams, the current avatar table.
struct TableStatements {
    std::vector<const char*> tables;
    std::vector<const char*> indexes;
    const char* avatarTable = nullptr;
    const char* avatarColumn = nullptr;
};

co::Task<void> createTableGroup(Workspace& workspace, CreateTableMode mode, TableStatements statements) {
    SQLite::Database& db = workspace.database();
    for (const char* sql : statements.tables) execSql(db, sql);
    if (mode != CreateTableMode::TablesAndIndexes) co_return;
    for (const char* sql : statements.indexes) execSql(db, sql);
    if (statements.avatarTable) createAvatarTable(db, statements.avatarTable, statements.avatarColumn);
}

// The statements of each table group, built outside the coroutines: GCC 12 rejects braced
// lists of string literals inside a coroutine body.
TableStatements statementsAnalysisTasks() {
    return {
        {"CREATE TABLE IF NOT EXISTS analysis_tasks(uuid BLOB,target_media_id INTEGER,strip_uuid BLOB,PRIMARY KEY(uuid))"},
        {},
    };
}

TableStatements statementsCodingBoards() {
    return {
        {"CREATE TABLE IF NOT EXISTS coding_boards(id INTEGER,uuid BLOB,name TEXT,data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS coding_boards_uuid ON coding_boards(uuid)"},
    };
}

TableStatements statementsComments() {
    return {
        {"CREATE TABLE IF NOT EXISTS comments(id INTEGER,uuid BLOB,text TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS comments_uuid ON comments(uuid)",
         "CREATE INDEX IF NOT EXISTS comments_text ON comments(text)"},
    };
}

TableStatements statementsInfo() {
    return {
        {"CREATE TABLE IF NOT EXISTS info(name TEXT NOT NULL UNIQUE, data BLOB)"},
        {},
    };
}

TableStatements statementsLabels() {
    return {
        {"CREATE TABLE IF NOT EXISTS labels(id INTEGER,uuid BLOB,name TEXT,color TEXT,shortcut_uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS labels_uuid ON labels(uuid)"},
    };
}

TableStatements statementsMatches() {
    return {
        {"CREATE TABLE IF NOT EXISTS matches(id INTEGER,uuid BLOB,name TEXT,place TEXT,date TEXT,hour TEXT,host_team_uuid BLOB,guest_team_uuid BLOB,host_team_name TEXT,guest_team_name TEXT,host_goals INTEGER,guest_goals INTEGER,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS matches_uuid ON matches(uuid)"},
    };
}

TableStatements statementsMedia() {
    return {
        {"CREATE TABLE IF NOT EXISTS media (id INTEGER,uuid BLOB,name TEXT,type TEXT,dir_id INTEGER,data BLOB,creation_time TIMESTAMP DEFAULT CURRENT_TIMESTAMP,depends TEXT,m_file_type TEXT,m_file_size INTEGER,cloud_connected INTEGER DEFAULT 0,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS media_name ON media(name)",
         "CREATE INDEX IF NOT EXISTS media_uuid ON media(uuid)",
         "CREATE INDEX IF NOT EXISTS media_dir_id ON media(dir_id)"},
    };
}

TableStatements statementsMediaMetadata() {
    return {
        {"CREATE TABLE IF NOT EXISTS media_metadata (id INTEGER,media_id INTEGER,type TEXT,value TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS media_metadata_media_id ON media_metadata(media_id)",
         "CREATE INDEX IF NOT EXISTS media_metadata_type ON media_metadata(type)"},
    };
}

TableStatements statementsMediaResources() {
    return {
        {"CREATE TABLE IF NOT EXISTS media_resources (id INTEGER,media_id INTEGER NOT NULL,name TEXT NOT NULL,data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {},
    };
}

TableStatements statementsMediaThumbs() {
    return {
        {"CREATE TABLE IF NOT EXISTS media_thumbs (id INTEGER,media_id INTEGER NOT NULL UNIQUE,jpeg_data BLOB NOT NULL,duration INTEGER,PRIMARY KEY(id AUTOINCREMENT))"},
        {},
    };
}

TableStatements statementsMediaTrashcan() {
    return {
        {"CREATE TABLE IF NOT EXISTS media_trashcan (media_id INTEGER,created_at TEXT NOT NULL,PRIMARY KEY(media_id))"},
        {"CREATE INDEX IF NOT EXISTS media_trashcan_created_at ON media_trashcan(created_at)"},
    };
}

TableStatements statementsObjectStates() {
    return {
        {"CREATE TABLE IF NOT EXISTS object_states(state_type TEXT,object_type TEXT,name TEXT,data BLOB)"},
        {},
    };
}

TableStatements statementsPitches() {
    return {
        {"CREATE TABLE IF NOT EXISTS pitches (id INTEGER,name TEXT,data BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {},
    };
}

TableStatements statementsPlayers() {
    return {
        {"CREATE TABLE IF NOT EXISTS players(id INTEGER,uuid BLOB,team_uuid BLOB,name TEXT,imported INTEGER DEFAULT 0,shortcut_uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS players_uuid ON players(uuid)"},
        "players_avatars2",
        "player_uuid",
    };
}

TableStatements statementsPlayersMetadata() {
    return {
        {"CREATE TABLE IF NOT EXISTS players_metadata (id INTEGER,player_id INTEGER,key TEXT,value TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS players_metadata_player_id ON players_metadata(player_id)",
         "CREATE INDEX IF NOT EXISTS players_metadata_key ON players_metadata(key)"},
    };
}

TableStatements statementsReports() {
    return {
        {"CREATE TABLE IF NOT EXISTS reports (\tid\tINTEGER,uuid\tBLOB NOT NULL,name\tTEXT,data\tBLOB,creation_date TEXT,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS reports_uuid ON reports(uuid)"},
    };
}

TableStatements statementsShortcuts() {
    return {
        {"CREATE TABLE IF NOT EXISTS shortcuts(id INTEGER,uuid BLOB NOT NULL,type TEXT,shortcut TEXT,mod_shift INTEGER DEFAULT 0,mod_ctrl INTEGER DEFAULT 0,mod_alt INTEGER DEFAULT 0,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS shortcuts_shortcut ON shortcuts(shortcut)",
         "CREATE INDEX IF NOT EXISTS shortcuts_shortcut_uuid ON shortcuts(uuid)"},
    };
}

TableStatements statementsStaticDrawingImages() {
    return {
        {"CREATE TABLE IF NOT EXISTS static_drawing_images (id INTEGER,uuid BLOB,jpeg_data\tBLOB,PRIMARY KEY(id AUTOINCREMENT));"},
        {},
    };
}

TableStatements statementsTaggings() {
    return {
        {"CREATE TABLE IF NOT EXISTS taggings (id INTEGER,media_id INTEGER,name TEXT,data BLOB,uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS taggings_uuid ON taggings(uuid)"},
    };
}

TableStatements statementsTagGroups() {
    return {
        {"CREATE TABLE IF NOT EXISTS tag_groups_entries(id INTEGER,tag_group_id INTEGER,entry_type TEXT,entry_uuid INTEGER,PRIMARY KEY(id AUTOINCREMENT))",
         "CREATE TABLE IF NOT EXISTS tag_groups(id INTEGER,variant TEXT,uuid BLOB,name TEXT,description TEXT,color TEXT,shortcut_uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS tag_groups_entries_tag_group_id ON tag_groups_entries(tag_group_id)",
         "CREATE INDEX IF NOT EXISTS tag_groups_entries_entry_type ON tag_groups_entries(entry_type)",
         "CREATE INDEX IF NOT EXISTS tag_groups_entries_entry_uuid ON tag_groups_entries(entry_uuid)",
         "CREATE INDEX IF NOT EXISTS tag_groups_uuid ON tag_groups(uuid)",
         "CREATE INDEX IF NOT EXISTS tag_groups_variant ON tag_groups(variant)"},
    };
}

TableStatements statementsTags() {
    return {
        {"CREATE TABLE IF NOT EXISTS tags(id INTEGER,uuid BLOB,name TEXT,description TEXT,color TEXT,time_before REAL,time_after REAL,shortcut_uuid BLOB,imported INTEGER DEFAULT 0,params BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS tags_uuid ON tags(uuid)"},
    };
}

TableStatements statementsTeams() {
    return {
        {"CREATE TABLE IF NOT EXISTS teams(id INTEGER,uuid BLOB,name TEXT NOT NULL,creation_date TEXT,jpeg_data BLOB,imported INTEGER DEFAULT 0,shortcut_uuid BLOB,PRIMARY KEY(id AUTOINCREMENT))"},
        {"CREATE INDEX IF NOT EXISTS teams_uuid ON teams(uuid)"},
        "teams_avatars2",
        "team_uuid",
    };
}

}  // namespace

void createAvatarTable(SQLite::Database& db, std::string_view table, std::string_view uuidColumn) {
    execSql(db, fmt::format("CREATE TABLE IF NOT EXISTS {}(id INTEGER,{} BLOB NOT NULL,image_data BLOB,PRIMARY KEY(id AUTOINCREMENT))",
                            table, uuidColumn).c_str());
    execSql(db, fmt::format("CREATE UNIQUE INDEX IF NOT EXISTS {}_{} ON {}({})", table, uuidColumn, table, uuidColumn).c_str());
}

co::Task<void> createTableAnalysisTasks(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsAnalysisTasks());
}

co::Task<void> createTableCodingBoards(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsCodingBoards());
}

co::Task<void> createTableComments(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsComments());
}

co::Task<void> createTableInfo(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsInfo());
}

co::Task<void> createTableLabels(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsLabels());
}

co::Task<void> createTableMatches(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsMatches());
}

co::Task<void> createTableMedia(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsMedia());
}

co::Task<void> createTableMediaMetadata(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsMediaMetadata());
}

co::Task<void> createTableMediaResources(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsMediaResources());
}

co::Task<void> createTableMediaThumbs(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsMediaThumbs());
}

co::Task<void> createTableMediaTrashcan(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsMediaTrashcan());
}

co::Task<void> createTableObjectStates(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsObjectStates());
}

co::Task<void> createTablePitches(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsPitches());
}

co::Task<void> createTablePlayers(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsPlayers());
}

co::Task<void> createTablePlayersMetadata(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsPlayersMetadata());
}

co::Task<void> createTableReports(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsReports());
}

co::Task<void> createTableShortcuts(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsShortcuts());
}

co::Task<void> createTableStaticDrawingImages(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsStaticDrawingImages());
}

co::Task<void> createTableTaggings(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsTaggings());
}

co::Task<void> createTableTagGroups(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsTagGroups());
}

co::Task<void> createTableTags(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsTags());
}

co::Task<void> createTableTeams(Workspace& workspace, CreateTableMode mode) {
    co_await createTableGroup(workspace, mode, statementsTeams());
}

}  // namespace workspace

co::Task<void> Workspace::createTables(workspace::CreateTableMode mode) {
    using namespace workspace;
    co_await createTableAnalysisTasks(*this, mode);
    co_await createTableCodingBoards(*this, mode);
    co_await createTableComments(*this, mode);
    co_await createTableInfo(*this, mode);
    co_await createTableLabels(*this, mode);
    co_await createTableMatches(*this, mode);
    co_await createTableMedia(*this, mode);
    co_await createTableMediaMetadata(*this, mode);
    co_await createTableMediaResources(*this, mode);
    co_await createTableMediaThumbs(*this, mode);
    co_await createTableMediaTrashcan(*this, mode);
    co_await createTableObjectStates(*this, mode);
    co_await createTablePitches(*this, mode);
    co_await createTablePlayers(*this, mode);
    co_await createTablePlayersMetadata(*this, mode);
    co_await createTableReports(*this, mode);
    co_await createTableShortcuts(*this, mode);
    co_await createTableStaticDrawingImages(*this, mode);
    co_await createTableTaggings(*this, mode);
    co_await createTableTagGroups(*this, mode);
    co_await createTableTags(*this, mode);
    co_await createTableTeams(*this, mode);
}
