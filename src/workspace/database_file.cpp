#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "util/fs/filesystem.h"
#include "util/log.h"
#include "workspace/sql.h"
#include "workspace/statement_cache.h"
#include "workspace/workspace.h"
#include "workspace/workspace_lock.h"

namespace {

// How long a statement waits for a lock held by another connection before it fails.
constexpr int kBusyTimeoutMs = 5000;

// A file that holds no schema object and version 0 was never initialised (an interrupted
// first creation leaves such a file, often of zero bytes): it is opened as a new workspace.
bool holdsNothing(SQLite::Database& db) {
    SQLite::Statement version(db, "PRAGMA user_version");
    if (version.executeStep() && version.getColumn(0).getInt64() != 0) return false;
    SQLite::Statement objects(db, "SELECT count(*) FROM sqlite_master");
    return objects.executeStep() && objects.getColumn(0).getInt64() == 0;
}

}  // namespace

void Workspace::openDatabase() {
    const std::string dbPath = fmt::format("{}/workspace.db", path_);
    log::write(log::Debug, "Workspace database path: {}", dbPath);
    fs::createDirectories(path_);
    const bool existed = fs::exists(dbPath);
    if (!existed) created_ = true;
    statements_.reset();
    database_.reset();
    lock_.reset();
    lock_ = workspace::WorkspaceLock::acquire(path_);
    database_ = std::make_unique<SQLite::Database>(dbPath, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
    statements_ = std::make_unique<workspace::StatementCache>(*database_);
    if (existed && !created_ && holdsNothing(*database_)) {
        log::write(log::Warn, "Workspace database {} holds nothing, opening it as a new workspace", dbPath);
        created_ = true;
    }
}

i32 Workspace::userVersion() {
    if (cachedUserVersion_) return *cachedUserVersion_;
    assertThread();
    SQLite::Statement statement(database(), "PRAGMA user_version");
    if (!statement.executeStep()) return 0;
    cachedUserVersion_.emplace(statement.getColumn(0).getInt());
    return *cachedUserVersion_;
}

void Workspace::setUserVersion(i32 version) {
    cachedUserVersion_.emplace(version);
    assertThread();
    workspace::execSql(database(), fmt::format("PRAGMA user_version = {}", version).c_str());
}

void Workspace::commit() {
    assertThread();
    workspace::execSql(database(), "COMMIT");
}

void Workspace::rollback() {
    assertThread();
    workspace::execSql(database(), "ROLLBACK");
}

void Workspace::setSynchronous(bool full) {
    workspace::execSql(database(), full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
}
