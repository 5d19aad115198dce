#pragma once
// The tables and indexes of the current workspace schema (version 42). Each statement is
// CREATE ... IF NOT EXISTS, so a run creates what is missing and leaves everything else as it is.

#include <string_view>

#include "util/co/task.h"
#include "workspace/workspace.h"

namespace SQLite {
class Database;
}

namespace workspace {

inline constexpr i32 kCurrentSchemaVersion = 42;
inline constexpr i32 kOldestUpdatableVersion = 12;

// The per-table steps of Workspace::createTables, in its order. Each runs its CREATE TABLE and,
// with CreateTableMode::TablesAndIndexes, its CREATE INDEX statements.
co::Task<void> createTableAnalysisTasks(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableCodingBoards(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableComments(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableInfo(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableLabels(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableMatches(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableMedia(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableMediaMetadata(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableMediaResources(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableMediaThumbs(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableMediaTrashcan(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableObjectStates(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTablePitches(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTablePlayers(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTablePlayersMetadata(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableReports(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableShortcuts(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableStaticDrawingImages(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableTaggings(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableTagGroups(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableTags(Workspace& workspace, CreateTableMode mode);
co::Task<void> createTableTeams(Workspace& workspace, CreateTableMode mode);

// The current avatar table "{table}" with its uuid column and the unique index "{table}_{column}".
void createAvatarTable(SQLite::Database& db, std::string_view table, std::string_view uuidColumn);

}  // namespace workspace
