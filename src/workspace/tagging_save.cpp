// Writing taggings: the row, the camera angles' alt_streams documents and the reserved row of a
// new empty tagging.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/json/object.h"
#include "workspace/media_description.h"
#include "workspace/media_metadata.h"
#include "workspace/media_rows.h"
#include "workspace/sql.h"
#include "workspace/taggings.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace workspace {

void taggingSyncAttachedStreams(Workspace& workspace, db::TaggingData& tagging) {
    const Optional<MediaID> mediaId = tagging.resolveMediaId(workspace);
    if (!mediaId || tagging.mediaUuid.isNull() || tagging.attachedStreams.empty()) return;
    MediaDescription main;
    if (!mediaGetDescription(workspace, *mediaId, main)) return;

    AltStreams mainStreams(tagging.mediaUuid);
    mainStreams.streams.push_back(AltStream{tagging.mediaUuid, main.name, 0.0f});
    for (const tagging_data::AttachedStream& stream : tagging.attachedStreams)
        mainStreams.streams.push_back(AltStream{stream.mediaUuid, stream.name, stream.timeShift});
    mediaAltStreamsSet(workspace, *mediaId, mainStreams);

    // An angle without a media row stays listed under the main media; it has no row to mark.
    for (const tagging_data::AttachedStream& stream : tagging.attachedStreams) {
        auto angleId = mediaIdFromUuid(workspace, MediaUuid{stream.mediaUuid});
        if (!angleId) continue;
        AltStreams angle(stream.mediaUuid);
        angle.belongsTo = tagging.mediaUuid;
        mediaAltStreamsSet(workspace, *angleId, angle);
    }
}

namespace {

// The workspace form of the document (with its match and pitch), compact.
std::string storageJson(Workspace& workspace, const db::TaggingData& tagging) {
    tagging_data::WriteOptions options;
    options.workspace = &workspace;
    return tagging.writeJson(options)->write(false, 0);
}

// Writes the row; true when it was inserted under a new id. Announces nothing. The angles'
// documents and the row go together or not at all.
bool storeTaggingRow(Workspace& workspace, db::TaggingData& tagging) {
    tagging.prune();
    AtomicScope scope(workspace);
    taggingSyncAttachedStreams(workspace, tagging);

    SQLite::Database& db = workspace.database();
    SQLite::Statement statement(db, "INSERT OR REPLACE INTO taggings (id,media_id,name,data,uuid) VALUES(?,?,?,?,?)");
    if (tagging.id) statement.bind(1, static_cast<int64_t>(tagging.id->value));
    if (auto media = mediaIdFromUuid(workspace, MediaUuid{tagging.mediaUuid})) statement.bind(2, static_cast<int64_t>(media->value));
    statement.bind(3, tagging.name);
    statement.bind(4, storageJson(workspace, tagging));
    if (tagging.uuid.isNull()) tagging.uuid = Uuid::random();
    bindUuid(statement, 5, tagging.uuid);
    statement.exec();
    const bool created = !tagging.id;
    if (created) tagging.id = TaggingID{db.getLastInsertRowid()};
    scope.release();
    return created;
}

}  // namespace

void taggingSave(Workspace& workspace, db::TaggingData& tagging) {
    const bool created = storeTaggingRow(workspace, tagging);
    workspace.notifyEntityChange(workspace.taggingsChanged, *tagging.id, created ? EntityChange::created : EntityChange::changed);
}

Shared<db::TaggingData> taggingCreateEmpty(Workspace& workspace) {
    workspace.assertThread();
    // The row is reserved with a valid empty document and completed under one savepoint, so that
    // no reader ever meets a row without a document and a failed save takes the reservation back;
    // listeners hear of the tagging only once it is stored.
    AtomicScope scope(workspace);
    auto tagging = std::make_shared<db::TaggingData>();
    tagging->uuid = Uuid::random();
    SQLite::Statement reserve(workspace.database(), "INSERT INTO taggings(media_id, name, data, uuid) VALUES (NULL, '', ?, ?)");
    reserve.bind(1, storageJson(workspace, *tagging));
    bindUuid(reserve, 2, tagging->uuid);
    reserve.exec();
    tagging->id = TaggingID{workspace.database().getLastInsertRowid()};
    tagging->markChanged();
    storeTaggingRow(workspace, *tagging);
    scope.release();
    workspace.openTaggings().push_back(OpenTagging{tagging, 0});
    workspace.notifyEntityChange(workspace.taggingsChanged, *tagging->id, EntityChange::created);
    workspace.notifyEntityChange(workspace.taggingsChanged, *tagging->id, EntityChange::changed);
    return tagging;
}

}  // namespace workspace
