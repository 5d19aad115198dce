#pragma once
// Catalog item documents (version 2) of one kind of entity, and the sections of the same form
// that coding board and tagging documents embed. Every record is matched with the workspace's
// own entity (by uuid, then by name, or text for comments) or inserted as a new row; the result
// maps the ids the document used to the workspace's ids, through which the embedding documents
// rewrite their references.
//
//   exporter3::IdMap tags = importTagsSection(ws, root.getObject("tags"));
//
// A document or section is read whole before anything is stored, and is stored in one
// transaction: a failure part way leaves the workspace as it was. Failures are exceptions that
// carry the message; everything runs on the workspace's thread.

#include <vector>

#include "workspace/export3/entity_documents.h"
#include "workspace/export3/workspace_uuid_resolvers.h"

template <class Record>
struct ImportSection {
    std::vector<Record> records;
    // "players_avatars" of players and teams; read and checked, never stored.
    std::vector<AvatarEntry> avatars;
};

std::vector<AvatarEntry> readPlayersAvatars(const ojson::Object& object);

// Check "type" (exactly the kind's text) and "version" (2, a fraction dropped), then read.
ImportSection<db::PlayerData> readPlayersDocument(Workspace& workspace, const ojson::Object& root);
ImportSection<db::TeamData> readTeamsDocument(Workspace& workspace, const ojson::Object& root);
ImportSection<db::TagData> readTagsDocument(Workspace& workspace, const ojson::Object& root);
ImportSection<db::TagGroupData> readTagGroupsDocument(Workspace& workspace, const ojson::Object& root);
ImportSection<db::TagGroupData> readKitsDocument(Workspace& workspace, const ojson::Object& root);
ImportSection<db::CommentData> readCommentsDocument(Workspace& workspace, const ojson::Object& root);
ImportSection<db::LabelData> readLabelsDocument(Workspace& workspace, const ojson::Object& root);

// The same arrays without "type" and "version".
ImportSection<db::TagData> readTagsSection(Workspace& workspace, const ojson::Object& section);
ImportSection<db::PlayerData> readPlayersSection(Workspace& workspace, const ojson::Object& section);
ImportSection<db::LabelData> readLabelsSection(Workspace& workspace, const ojson::Object& section);
ImportSection<db::TeamData> readTeamsSection(Workspace& workspace, const ojson::Object& section);

exporter3::IdMap importPlayersDocument(Workspace& workspace, const ojson::Object& root);
exporter3::IdMap importTeamsDocument(Workspace& workspace, const ojson::Object& root);
exporter3::IdMap importTagsDocument(Workspace& workspace, const ojson::Object& root);
exporter3::IdMap importTagGroupsDocument(Workspace& workspace, const ojson::Object& root);
exporter3::IdMap importKitsDocument(Workspace& workspace, const ojson::Object& root);
exporter3::IdMap importCommentsDocument(Workspace& workspace, const ojson::Object& root);
exporter3::IdMap importLabelsDocument(Workspace& workspace, const ojson::Object& root);

exporter3::IdMap importTagsSection(Workspace& workspace, const ojson::Object& section);
exporter3::IdMap importPlayersSection(Workspace& workspace, const ojson::Object& section);
exporter3::IdMap importLabelsSection(Workspace& workspace, const ojson::Object& section);
exporter3::IdMap importTeamsSection(Workspace& workspace, const ojson::Object& section);

// Match by uuid (any variant for tag groups), then by name (and variant); else insert as a new
// row. The returned id is also left in the record; a matched row is never changed.
i64 findOrInsertPlayer(db::PlayerData& record, Workspace& workspace);
i64 findOrInsertTeam(db::TeamData& record, Workspace& workspace);
i64 findOrInsertTag(db::TagData& record, Workspace& workspace);
i64 findOrInsertTagGroup(db::TagGroupData& record, Workspace& workspace, TagGroupVariant variant);
i64 findOrInsertComment(db::CommentData& record, Workspace& workspace);
i64 findOrInsertLabel(db::LabelData& record, Workspace& workspace);

namespace workspace {

// The catalog's entries: the kind's document import, its id map dropped.
void importPlayers(Workspace& workspace, const ojson::Object& root);
void importTeams(Workspace& workspace, const ojson::Object& root);
void importTags(Workspace& workspace, const ojson::Object& root);
void importTagGroups(Workspace& workspace, const ojson::Object& root);
void importKits(Workspace& workspace, const ojson::Object& root);
void importComments(Workspace& workspace, const ojson::Object& root);
void importLabels(Workspace& workspace, const ojson::Object& root);

}  // namespace workspace
