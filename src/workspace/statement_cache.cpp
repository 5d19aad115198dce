#include "workspace/statement_cache.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace workspace {

CachedStatement::CachedStatement(SQLite::Statement* statement, bool* busy, uniqptr<SQLite::Statement> own)
    : statement_(statement), busy_(busy), own_(std::move(own)) {}

CachedStatement::CachedStatement(CachedStatement&& other) noexcept
    : statement_(other.statement_), busy_(other.busy_), own_(std::move(other.own_)) {
    other.statement_ = nullptr;
    other.busy_ = nullptr;
}

CachedStatement::~CachedStatement() {
    if (!statement_ || own_) return;
    // The step's error, if any, was raised to the caller already.
    static_cast<void>(statement_->tryReset());
    try {
        statement_->clearBindings();
    } catch (...) {
        // Clearing bindings cannot fail in SQLite; should it, the statement is not lent again.
        return;
    }
    *busy_ = false;
}

StatementCache::StatementCache(SQLite::Database& database) : database_(database) {
    sqlite3_set_authorizer(database_.getHandle(), &StatementCache::watchSchema, this);
}

StatementCache::~StatementCache() { sqlite3_set_authorizer(database_.getHandle(), nullptr, nullptr); }

int StatementCache::watchSchema(void* self, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_DROP_TEMP_VIEW:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_ALTER_TABLE:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE: ++static_cast<StatementCache*>(self)->schemaGeneration_; break;
        default: break;
    }
    return SQLITE_OK;
}

CachedStatement StatementCache::borrow(std::string_view sql) {
    auto it = entries_.find(sql);
    if (it == entries_.end()) it = entries_.emplace(std::string(sql), Entry{}).first;
    Entry& entry = it->second;
    if (entry.busy) {
        ++prepared_;
        auto own = std::make_unique<SQLite::Statement>(database_, it->first);
        SQLite::Statement* statement = own.get();
        return CachedStatement(statement, nullptr, std::move(own));
    }
    if (!entry.statement || entry.schemaGeneration != schemaGeneration_) {
        entry.statement.reset();
        // The generation before preparing: a statement that changes the schema is never kept
        // as current.
        const u64 generation = schemaGeneration_;
        ++prepared_;
        entry.statement = std::make_unique<SQLite::Statement>(database_, it->first);
        entry.schemaGeneration = generation;
    }
    entry.busy = true;
    return CachedStatement(entry.statement.get(), &entry.busy, nullptr);
}

}  // namespace workspace
