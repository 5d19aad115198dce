#include "workspace/row_read.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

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

}  // namespace workspace
