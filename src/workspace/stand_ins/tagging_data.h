#pragma once
// Stand-in for the row accessors of the taggings table until that table lands: the workspace's
// tick, destructor and media removal save and drop tagging documents through these.

#include "workspace/entity_ids.h"
#include "workspace/tagging_document/tagging_data.h"

class Workspace;

namespace workspace {

// "INSERT OR REPLACE INTO taggings (id,media_id,name,data,uuid) VALUES(?,?,?,?,?)"; a nil uuid
// first receives a random one and a document without id takes the new row's id. Emits
// taggingsChanged with created or changed.
void taggingSave(Workspace& workspace, db::TaggingData& tagging);

// Logs "Removing tagging with media ID {}", announces every tagging of the media as removed and
// deletes them.
void taggingsRemoveByMedia(Workspace& workspace, MediaID id);

}  // namespace workspace
