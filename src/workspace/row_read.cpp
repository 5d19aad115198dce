#include "workspace/row_read.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/sql.h"

namespace workspace {

Optional<i64> readIntegerColumn(SQLite::Statement& statement, const char* name) {
    SQLite::Column column = statement.getColumn(name);
    if (!column.isInteger()) return {};
    return column.getInt64();
}

Optional<std::string> readTextColumn(SQLite::Statement& statement, const char* name) {
    SQLite::Column column = statement.getColumn(name);
    if (!column.isText()) return {};
    return column.getString();
}

bool readFlagColumn(SQLite::Statement& statement, const char* name) {
    const Optional<i64> value = readIntegerColumn(statement, name);
    return value && *value != 0;
}

Expected<i64, db::LookupError> lookupRowId(SQLite::Statement& statement, const Uuid& uuid) {
    bindUuid(statement, 1, uuid);
    if (!statement.executeStep()) return std::unexpected(db::LookupError::NotFound);
    const Optional<i64> id = readIntegerColumn(statement, "id");
    if (!id) return std::unexpected(db::LookupError::WrongType);
    return *id;
}

Expected<Uuid, db::LookupError> lookupRowUuid(SQLite::Statement& statement, i64 id) {
    statement.bind(1, static_cast<int64_t>(id));
    if (!statement.executeStep()) return std::unexpected(db::LookupError::NotFound);
    const Optional<Uuid> uuid = readUuidColumn(statement, "uuid");
    if (!uuid) return std::unexpected(db::LookupError::WrongType);
    return *uuid;
}

}  // namespace workspace
