// Reading the taggings table: lists, key lookups and turning a row into a fresh document.

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/json/parse_object.h"
#include "util/log.h"
#include "workspace/export3/workspace_uuid_resolvers.h"
#include "workspace/media_rows.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

namespace workspace {

std::vector<TaggingID> taggingListIds(Workspace& workspace, bool onlyWithMedia) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), onlyWithMedia
                                                          ? "SELECT id FROM taggings WHERE media_id IS NOT NULL ORDER BY id"
                                                          : "SELECT id FROM taggings ORDER BY id");
    std::vector<TaggingID> ids;
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

std::vector<db::TaggingSummary> taggingListSummaries(Workspace& workspace) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id, media_id, name, uuid FROM taggings");
    std::vector<db::TaggingSummary> summaries;
    while (statement.executeStep()) {
        db::TaggingSummary& summary = summaries.emplace_back();
        summary.id = TaggingID{statement.getColumn(0).getInt64()};
        if (SQLite::Column media = statement.getColumn(1); media.isInteger()) summary.mediaId = MediaID{media.getInt64()};
        if (SQLite::Column name = statement.getColumn(2); name.isText()) summary.name = name.getString();
        if (Optional<Uuid> uuid = readUuidColumn(statement, 3)) summary.uuid = *uuid;
    }
    return summaries;
}

bool taggingExists(Workspace& workspace, TaggingID id) {
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM taggings WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

Expected<TaggingID, db::LookupError> taggingIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT id FROM taggings WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return TaggingID{*id};
}

Expected<Uuid, db::LookupError> taggingUuidFromId(Workspace& workspace, TaggingID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM taggings WHERE id = ?");
    return lookupRowUuid(statement, id.value);
}

TaggingRead taggingReadRow(Workspace& workspace, SQLite::Statement& statement) {
    db::TaggingData tagging;
    if (Optional<i64> media = readIntegerColumn(statement, "media_id")) {
        if (auto uuid = mediaUuidFromId(workspace, MediaID{*media})) tagging.mediaUuid = uuid->uuid;
    }
    if (Optional<std::string> name = readTextColumn(statement, "name")) tagging.name = std::move(*name);
    tagging.id = TaggingID{statement.getColumn("id").getInt64()};
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) tagging.uuid = *uuid;

    // NULL (a reserved row never completed), empty, non-JSON and non-object data all count as a
    // damaged row; only the document reader's refusals are worth a log line.
    SQLite::Column data = statement.getColumn("data");
    if (data.isNull()) return std::unexpected(db::LookupError::WrongType);
    const std::string_view text(static_cast<const char*>(data.getBlob()), static_cast<std::size_t>(data.getBytes()));
    std::unique_ptr<ojson::Object> object = ojson::parseObject(text);
    if (!object) return std::unexpected(db::LookupError::WrongType);

    // Documents of older versions name players, labels and teams by row id.
    const exporter3::WorkspaceUuidResolver resolver(workspace);
    if (db::JsonResult read = tagging.readJson(*object, tagging_data::ReadOptions{.resolver = &resolver, .workspace = &workspace});
        !read) {
        log::write(log::Error, "{}", read.error().message);
        return std::unexpected(db::LookupError::WrongType);
    }
    return tagging;
}

namespace {

template <class Bind>
TaggingRead readFirstTaggingRow(Workspace& workspace, const char* sql, Bind bind) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), sql);
    bind(statement);
    if (!statement.executeStep()) return std::unexpected(db::LookupError::NotFound);
    return taggingReadRow(workspace, statement);
}

}  // namespace

TaggingRead taggingGet(Workspace& workspace, TaggingID id) {
    return readFirstTaggingRow(workspace, "SELECT * FROM taggings WHERE id= ?",
                               [&](SQLite::Statement& s) { s.bind(1, static_cast<int64_t>(id.value)); });
}

TaggingRead taggingReadByMedia(Workspace& workspace, MediaID media) {
    return readFirstTaggingRow(workspace, "SELECT * FROM taggings WHERE media_id=?",
                               [&](SQLite::Statement& s) { s.bind(1, static_cast<int64_t>(media.value)); });
}

TaggingRead taggingReadByUuid(Workspace& workspace, const Uuid& uuid) {
    return readFirstTaggingRow(workspace, "SELECT * FROM taggings WHERE uuid = ?",
                               [&](SQLite::Statement& s) { bindUuid(s, 1, uuid); });
}

}  // namespace workspace
