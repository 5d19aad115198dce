#pragma once
// Small helpers shared by every accessor of the workspace database. The SQLite wrapper stays
// out of this header; the .cpp files that run statements include <SQLiteCpp/...> themselves.

#include "util/optional.h"
#include "util/uuid.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace workspace {

// Prepares, runs once and finalises a statement that yields no rows. A statement that yields a
// row, or that SQLite refuses, raises SQLite::Exception.
void execSql(SQLite::Database& db, const char* sql);

// Binds the uuid's 16 bytes as a BLOB; the nil uuid is bound as NULL, so it never matches.
void bindUuid(SQLite::Statement& statement, int index, const Uuid& uuid);

}  // namespace workspace

// The first 16 bytes of a BLOB column of at least 16 bytes; empty for NULL, another type or a
// shorter BLOB.
Optional<Uuid> readUuidColumn(SQLite::Statement& statement, int column);
// The same, for a column named in a SELECT * (the name must be one of the statement's columns).
Optional<Uuid> readUuidColumn(SQLite::Statement& statement, const char* name);
