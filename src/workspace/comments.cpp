#include "workspace/comments.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/sql.h"
#include "workspace/workspace.h"
#include "workspace/row_read.h"

namespace workspace {

bool commentSave(Workspace& workspace, db::CommentData& comment) {
    workspace.assertThread();
    if (comment.uuid.isNull()) {
        comment.id.reset();
        comment.uuid = Uuid::random();
    }
    SQLite::Statement statement(workspace.database(), "INSERT OR REPLACE INTO comments (id, uuid, text) VALUES (?,?,?)");
    if (comment.id) statement.bind(1, static_cast<int64_t>(comment.id->value));
    bindUuid(statement, 2, comment.uuid);
    statement.bind(3, comment.text);
    statement.exec();
    if (comment.id) {
        workspace.notifyEntityChange(workspace.commentsChanged, *comment.id, EntityChange::changed);
    } else {
        comment.id = CommentID{static_cast<long>(workspace.database().getLastInsertRowid())};
        workspace.notifyEntityChange(workspace.commentsChanged, *comment.id, EntityChange::created);
    }
    return true;
}

AsyncResult<> commentRemove(Workspace& workspace, CommentID id) {
    workspace.assertThread();
    workspace.notifyEntityChange(workspace.commentsChanged, id, EntityChange::removed);
    SQLite::Statement statement(workspace.database(), "DELETE FROM comments WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
    return {};
}

std::vector<CommentID> commentListIds(Workspace& workspace) {
    workspace.assertThread();
    std::vector<CommentID> ids;
    SQLite::Statement statement(workspace.database(), "SELECT id FROM comments ORDER BY id");
    while (statement.executeStep()) {
        SQLite::Column id = statement.getColumn(0);
        if (id.isInteger()) ids.emplace_back(id.getInt64());
    }
    return ids;
}

bool commentGet(Workspace& workspace, CommentID id, db::CommentData& comment) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM comments WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (!statement.executeStep()) return false;
    // A row whose id is not an integer still hands out its uuid and text, but reports false.
    SQLite::Column rowId = statement.getColumn("id");
    const bool idRead = rowId.isInteger();
    if (idRead) comment.id = CommentID{rowId.getInt64()};
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) comment.uuid = *uuid;
    comment.text = statement.getColumn("text").getString();
    return idRead;
}

Expected<CommentID, db::LookupError> commentIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT id FROM comments WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return CommentID{*id};
}

Expected<Uuid, db::LookupError> commentUuidFromId(Workspace& workspace, CommentID id) {
    SQLite::Statement statement(workspace.database(), "SELECT uuid FROM comments WHERE id = ?");
    return lookupRowUuid(statement, id.value);
}

std::vector<CommentID> commentIdsByText(Workspace& workspace, std::string_view text) {
    workspace.assertThread();
    std::vector<CommentID> ids;
    SQLite::Statement statement(workspace.database(), "SELECT id FROM comments WHERE comments.text=?");
    statement.bind(1, std::string(text));
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

}  // namespace workspace
