#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

std::string textOf(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

std::vector<MediaDescription> readAll(SQLite::Statement& statement) {
    std::vector<MediaDescription> rows;
    while (statement.executeStep()) {
        MediaDescription row;
        readMediaDescription(statement, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// `format` holds one "{}" where the column list goes.
SQLite::Statement selectRows(Workspace& workspace, const char* format) {
    workspace.assertThread();
    return SQLite::Statement(workspace.database(), fmt::format(fmt::runtime(format), kMediaColumns));
}

}  // namespace

void readMediaDescription(SQLite::Statement& statement, MediaDescription& out) {
    out.id = MediaID{statement.getColumn("id").getInt64()};
    out.name = textOf(statement.getColumn("name"));
    out.type = media::typeFromName(textOf(statement.getColumn("type")));
    if (SQLite::Column dir = statement.getColumn("dir_id"); dir.isInteger()) out.dir_id.emplace(dir.getInt64());
    appendDependsFromText(textOf(statement.getColumn("depends")), out.depends);
    if (SQLite::Column size = statement.getColumn("m_file_size"); size.isInteger()) out.m_file_size.emplace(size.getInt64());
    if (std::string fileType = textOf(statement.getColumn("m_file_type")); !fileType.empty())
        out.m_file_type.emplace(media::fileTypeFromName(fileType));
    if (Optional<Uuid> uuid = readUuidColumn(statement, statement.getColumnIndex("uuid"))) out.uuid = MediaUuid(*uuid);
    out.cloud_connected = statement.getColumn("cloud_connected").getInt64() != 0;
}

bool mediaGetDescription(Workspace& workspace, MediaID id, MediaDescription& out) {
    SQLite::Statement statement = selectRows(workspace, "SELECT {} FROM media WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    readMediaDescription(statement, out);
    return true;
}

Expected<MediaDescription, db::LookupError> mediaGetDescriptionByUuid(Workspace& workspace, const MediaUuid& uuid) {
    SQLite::Statement statement = selectRows(workspace, "SELECT {} FROM media WHERE uuid = ?");
    bindUuid(statement, 1, uuid.uuid);
    if (!statement.executeStep()) return std::unexpected(db::LookupError::NotFound);
    MediaDescription row;
    readMediaDescription(statement, row);
    return row;
}

std::vector<MediaDescription> mediaListAll(Workspace& workspace) {
    SQLite::Statement statement = selectRows(workspace, "SELECT {} FROM media");
    return readAll(statement);
}

std::vector<MediaDescription> mediaFindByName(Workspace& workspace, std::string_view name) {
    SQLite::Statement statement = selectRows(workspace, "SELECT {} FROM media WHERE name = ?");
    statement.bind(1, std::string(name));
    return readAll(statement);
}

std::vector<MediaDescription> mediaListByType(Workspace& workspace, media::Type type) {
    SQLite::Statement statement = selectRows(workspace, "SELECT {} FROM media WHERE type=?");
    statement.bind(1, std::string(media::typeName(type)));
    return readAll(statement);
}

std::vector<MediaDescription> mediaListByDirectory(Workspace& workspace, i64 directoryId) {
    SQLite::Statement statement = selectRows(workspace, "SELECT {} FROM media WHERE dir_id = ?");
    statement.bind(1, static_cast<int64_t>(directoryId));
    return readAll(statement);
}

namespace {

void collectTree(Workspace& workspace, const media::Directory& directory, std::vector<MediaDescription>& out) {
    for (MediaDescription& row : mediaListByDirectory(workspace, directory.id())) out.push_back(std::move(row));
    for (std::size_t i = 0; i < directory.childCount(); ++i) collectTree(workspace, *directory.child(i), out);
}

}  // namespace

std::vector<MediaDescription> mediaListByDirectoryTree(Workspace& workspace, const Shared<media::Directory>& directory) {
    std::vector<MediaDescription> rows;
    if (directory) collectTree(workspace, *directory, rows);
    return rows;
}

bool mediaGetData(Workspace& workspace, MediaID id, uniqdata<unsigned char>& out) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT data FROM media WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    SQLite::Column data = statement.getColumn(0);
    const int size = data.getBytes();
    if (size <= 0) return false;
    if (out.size() != static_cast<std::size_t>(size)) out.resize(static_cast<std::size_t>(size));
    std::memcpy(out.data(), data.getBlob(), static_cast<std::size_t>(size));
    return true;
}

Expected<MediaID, db::LookupError> mediaIdFromUuid(Workspace& workspace, const MediaUuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id FROM media WHERE uuid = ?");
    bindUuid(statement, 1, uuid.uuid);
    if (!statement.executeStep()) return std::unexpected(db::LookupError::NotFound);
    SQLite::Column id = statement.getColumn(0);
    if (!id.isInteger()) return std::unexpected(db::LookupError::WrongType);
    return MediaID{id.getInt64()};
}

Expected<MediaUuid, db::LookupError> mediaUuidFromId(Workspace& workspace, MediaID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM media WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return std::unexpected(db::LookupError::NotFound);
    Optional<Uuid> uuid = readUuidColumn(statement, 0);
    if (!uuid) return std::unexpected(db::LookupError::WrongType);
    return MediaUuid(*uuid);
}

}  // namespace workspace
