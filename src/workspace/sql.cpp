#include "workspace/sql.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace workspace {

void execSql(SQLite::Database& db, const char* sql) {
    SQLite::Statement statement(db, sql);
    statement.exec();
}

void bindUuid(SQLite::Statement& statement, int index, const Uuid& uuid) {
    if (uuid.isNull()) statement.bind(index);
    else statement.bind(index, uuid.bytes.data(), static_cast<int>(uuid.bytes.size()));
}

}  // namespace workspace

Optional<Uuid> readUuidColumn(SQLite::Statement& statement, int column) {
    SQLite::Column value = statement.getColumn(column);
    if (!value.isBlob() || value.getBytes() < 16) return {};
    return Uuid::fromBytes(value.getBlob());
}

Optional<Uuid> readUuidColumn(SQLite::Statement& statement, const char* name) {
    return readUuidColumn(statement, statement.getColumnIndex(name));
}
