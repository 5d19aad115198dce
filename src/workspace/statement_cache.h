#pragma once
// The prepared statements of a workspace's connection, kept by their SQL text and used again:
// an accessor borrows the statement of its text, binds, steps, and hands it back reset (its read
// lock released) with its parameters cleared, as a new statement would be. A text whose
// statement is out on loan (a nested call) gets a statement of its own for that call. Any
// statement that changes the schema makes every kept statement be prepared anew, so that reads
// by column name follow the new columns.
//
//   workspace::CachedStatement statement = ws.statements().borrow("SELECT id FROM players WHERE uuid = ?");
//   bindUuid(*statement, 1, uuid);
//   if (statement->executeStep()) ...

#include <string>
#include <string_view>
#include <unordered_map>

#include "util/types.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace workspace {

class StatementCache;

class CachedStatement {
public:
    CachedStatement(CachedStatement&& other) noexcept;
    CachedStatement& operator=(CachedStatement&&) = delete;
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    // Resets the statement and clears its parameters; a kept one goes back to the cache.
    ~CachedStatement();

    SQLite::Statement& operator*() const { return *statement_; }
    SQLite::Statement* operator->() const { return statement_; }

private:
    friend class StatementCache;
    CachedStatement(SQLite::Statement* statement, bool* busy, uniqptr<SQLite::Statement> own);

    SQLite::Statement* statement_;
    // The kept statement's flag; null for a statement of its own.
    bool* busy_;
    uniqptr<SQLite::Statement> own_;
};

class StatementCache {
public:
    // Watches the connection's statements for schema changes (an authorizer that allows all).
    explicit StatementCache(SQLite::Database& database);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement of the text, prepared on first use (raises SQLite::Exception as a new
    // statement would). The cache must outlive it.
    CachedStatement borrow(std::string_view sql);
    std::size_t size() const { return entries_.size(); }
    // Prepared statements made (first uses, uses while on loan and after a schema change).
    u64 preparedCount() const { return prepared_; }

private:
    struct Entry {
        uniqptr<SQLite::Statement> statement;
        u64 schemaGeneration = 0;
        bool busy = false;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    static int watchSchema(void* self, int action, const char*, const char*, const char*, const char*);

    SQLite::Database& database_;
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> entries_;
    u64 schemaGeneration_ = 0;
    u64 prepared_ = 0;
};

}  // namespace workspace
