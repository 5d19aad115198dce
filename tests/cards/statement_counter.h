#pragma once
// Counts the statements that a database connection starts, to show what a cache reads.

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>

class StatementCounter {
public:
    explicit StatementCounter(SQLite::Database& database) : handle_(database.getHandle()) {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    // The statements started since the last call.
    int take() { return std::exchange(count_, 0); }

private:
    static int onTrace(unsigned, void* self, void*, void*) {
        ++static_cast<StatementCounter*>(self)->count_;
        return 0;
    }

    sqlite3* handle_;
    int count_ = 0;
};
