#pragma once
// The record forms of the entity documents that analysts bring into a workspace: version-1
// records, each matched by name or inserted on its own (the legacy import), and the readers of
// version-2 records that the catalog, coding board and tagging imports use.
//
//   auto [documentId, workspaceId] = importLegacyTeam(ws, recordObject);
//   db::TagData tag = readTagRecord(recordObject);
//
// Every operation runs on the workspace's thread; database errors raise SQLite::Exception.

#include <utility>
#include <vector>

#include "util/types.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

class Workspace;

namespace ojson {
class Object;
}

// The picture of a player or team as a document carries it.
struct AvatarEntry {
    i64 id = 0;
    std::vector<u8> data;
};

// (id the record carries in the document, 0 without one; id of the workspace row it matched
// or became).
using LegacyImportResult = std::pair<i64, i64>;

// Version-1 records: a team, comment, tag or player whose name (text for comments) an existing
// row already has maps to that row and stores nothing; otherwise a new row is inserted. Tag
// groups are always inserted. The document's id never becomes a row id.
LegacyImportResult importLegacyTeam(Workspace& workspace, const ojson::Object& record);
LegacyImportResult importLegacyTagGroup(Workspace& workspace, const ojson::Object& record);
LegacyImportResult importLegacyComment(Workspace& workspace, const ojson::Object& record);
LegacyImportResult importLegacyTag(Workspace& workspace, const ojson::Object& record);
LegacyImportResult importLegacyPlayer(Workspace& workspace, const ojson::Object& record);

// Version-2 records. A member that is missing or of another kind leaves the default.
// "team_id" names a team of the target workspace (it is looked up as the record is read).
db::PlayerData readPlayerRecord(Workspace& workspace, const ojson::Object& record);
db::TeamData readTeamRecord(const ojson::Object& record);
db::CommentData readCommentRecord(const ojson::Object& record);
// Name and description in Base64; reading stops at the first required member that fails.
db::TagData readTagRecord(const ojson::Object& record);
db::TagGroupData readTagGroupRecord(const ojson::Object& record, TagGroupVariant variant);
db::LabelData readLabelRecord(const ojson::Object& record);
// "id" and "data" are required: raises the JSON access errors without them.
AvatarEntry readAvatarEntry(const ojson::Object& record);

namespace workspace {

// A version-1 entity document ("type" "tag", "players", "teams", "tag_groups" or "comments";
// records under the key of the type): every record through its legacy import, all in one
// transaction, so a failure part way keeps none of the file. Raises "Invalid file type {} ..."
// for another type.
std::vector<LegacyImportResult> importLegacyEntities(Workspace& workspace, const ojson::Object& root);

}  // namespace workspace
