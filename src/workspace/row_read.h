#pragma once
// Typed reads of the columns of a SELECT * by name, for the row records of the entity tables.
// A column is taken only when SQLite holds it in the expected type; any other value (NULL, text
// in an integer column, ...) reads as nothing and the record field keeps its default.

#include <string>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/lookup_error.h"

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

// The id and uuid lookups every entity table has. `sql` selects the column "id" of the row whose
// uuid is its one parameter (or "uuid" by id): NotFound without a row, WrongType when the column
// does not hold an integer (or a 16-byte uuid).
Expected<i64, db::LookupError> lookupRowId(SQLite::Statement& statement, const Uuid& uuid);
Expected<Uuid, db::LookupError> lookupRowUuid(SQLite::Statement& statement, i64 id);

}  // namespace workspace
