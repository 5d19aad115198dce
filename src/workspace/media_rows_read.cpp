#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

// Where the columns of a MediaDescription sit in a statement's rows, found by name once per
// statement rather than once per column and row.
struct MediaColumnIndexes {
    int id, uuid, dirId, name, type, fileType, fileSize, depends, cloudConnected;

    explicit MediaColumnIndexes(const SQLite::Statement& statement)
        : id(statement.getColumnIndex("id")),
          uuid(statement.getColumnIndex("uuid")),
          dirId(statement.getColumnIndex("dir_id")),
          name(statement.getColumnIndex("name")),
          type(statement.getColumnIndex("type")),
          fileType(statement.getColumnIndex("m_file_type")),
          fileSize(statement.getColumnIndex("m_file_size")),
          depends(statement.getColumnIndex("depends")),
          cloudConnected(statement.getColumnIndex("cloud_connected")) {}
};

// The column's bytes as Column::getString reads them (a NULL reads as the empty text), viewed in
// place until the statement moves on.
std::string_view bytesOf(const SQLite::Column& column) {
    const auto* data = static_cast<const char*>(column.getBlob());
    const int size = column.getBytes();
    return data ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

// The fields in the order of readMediaDescription's contract: a malformed depends text raises
// after the fields before it are set.
void readRow(SQLite::Statement& row, const MediaColumnIndexes& columns, MediaDescription& out) {
    out.id = MediaID{row.getColumn(columns.id).getInt64()};
    out.name = bytesOf(row.getColumn(columns.name));
    out.type = media::typeFromName(bytesOf(row.getColumn(columns.type)));
    if (SQLite::Column dir = row.getColumn(columns.dirId); dir.isInteger()) out.dir_id.emplace(dir.getInt64());
    appendDependsFromText(bytesOf(row.getColumn(columns.depends)), out.depends);
    if (SQLite::Column size = row.getColumn(columns.fileSize); size.isInteger())
        out.m_file_size.emplace(size.getInt64());
    if (std::string_view fileType = bytesOf(row.getColumn(columns.fileType)); !fileType.empty())
        out.m_file_type.emplace(media::fileTypeFromName(fileType));
    if (Optional<Uuid> uuid = readUuidColumn(row, columns.uuid)) out.uuid = MediaUuid(*uuid);
    out.cloud_connected = row.getColumn(columns.cloudConnected).getInt64() != 0;
}

std::vector<MediaDescription> readAll(SQLite::Statement& statement) {
    std::vector<MediaDescription> rows;
    const MediaColumnIndexes columns(statement);
    while (statement.executeStep()) readRow(statement, columns, rows.emplace_back());
    return rows;
}

// `format` holds one "{}" where the column list goes.
SQLite::Statement selectRows(Workspace& workspace, const char* format) {
    workspace.assertThread();
    return SQLite::Statement(workspace.database(), fmt::format(fmt::runtime(format), kMediaColumns));
}

}  // namespace

void readMediaDescription(SQLite::Statement& statement, MediaDescription& out) {
    readRow(statement, MediaColumnIndexes(statement), out);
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

std::vector<MediaDescription> mediaListByDirectoryTree(Workspace& workspace,
                                                       const Shared<media::Directory>& directory) {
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
