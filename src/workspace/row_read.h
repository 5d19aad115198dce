#pragma once
// Typed reads of the columns of a SELECT * by name, for the row records of the entity tables.
// A column is taken only when SQLite holds it in the expected type; any other value (NULL, text
// in an integer column, ...) reads as nothing and the record field keeps its default.

#include <string>

#include "util/optional.h"
#include "util/types.h"

namespace SQLite {
class Statement;
}

namespace workspace {

// The value when the column is INTEGER.
Optional<i64> readIntegerColumn(SQLite::Statement& statement, const char* name);
// The text when the column is TEXT.
Optional<std::string> readTextColumn(SQLite::Statement& statement, const char* name);
// True when the column is INTEGER and not 0.
bool readFlagColumn(SQLite::Statement& statement, const char* name);

}  // namespace workspace
