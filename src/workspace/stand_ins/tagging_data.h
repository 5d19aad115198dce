#pragma once
// Stand-in for the tagging document and its row accessors until the tagging subsystem lands:
// the document is kept as its stored bytes, with the identity, owner and change counter that the
// workspace's tick, destructor and media removal use.

#include <string>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace db {

struct TaggingData {
    Optional<TaggingID> id;
    Optional<MediaID> mediaId;
    std::string name;
    // The document in its stored form.
    std::string data;
    Uuid uuid;
    // 0 after loading; raised by every change.
    u64 changeCounter = 0;

    void markChanged() { ++changeCounter; }
};

}  // namespace db

namespace workspace {

// "INSERT OR REPLACE INTO taggings (id,media_id,name,data,uuid) VALUES(?,?,?,?,?)"; a nil uuid
// first receives a random one and a document without id takes the new row's id. Emits
// taggingsChanged with created or changed.
void taggingSave(Workspace& workspace, db::TaggingData& tagging);

// Logs "Removing tagging with media ID {}", announces every tagging of the media as removed and
// deletes them.
void taggingsRemoveByMedia(Workspace& workspace, MediaID id);

}  // namespace workspace
