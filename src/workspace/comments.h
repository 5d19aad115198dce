#pragma once
// The workspace's reusable comment texts (table comments), referred to by tagging events by row
// id and carried between workspaces by uuid and text. Saves and removals are announced on
// Workspace::commentsChanged.

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"

class Workspace;

namespace db {

struct CommentData {
    Optional<CommentID> id;  // empty until stored
    Uuid uuid;               // nil until stored
    std::string text;
};

}  // namespace db

namespace workspace {

// A record without a uuid is always stored as a new row (its id is dropped) with a fresh uuid
// (commentsChanged: created); one with a uuid and an id replaces that row (changed). Always true.
bool commentSave(Workspace& workspace, db::CommentData& comment);
// Announces the removal, then deletes; success whether or not the row existed.
AsyncResult<> commentRemove(Workspace& workspace, CommentID id);
// Ascending; rows whose id is not an integer are skipped.
std::vector<CommentID> commentListIds(Workspace& workspace);
// False (the record untouched) without a row; false too when the row's id is not an integer (the
// uuid and text are read all the same).
bool commentGet(Workspace& workspace, CommentID id, db::CommentData& comment);
Expected<CommentID, db::LookupError> commentIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> commentUuidFromId(Workspace& workspace, CommentID id);
// The comments whose text equals the text exactly (byte-wise, case-sensitive).
std::vector<CommentID> commentIdsByText(Workspace& workspace, std::string_view text);

}  // namespace workspace
