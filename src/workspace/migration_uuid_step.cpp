// The update step that gives the uuids of older files the version and variant marks. The tables
// are still in their old layouts here (tags and teams have shortcut_id, not shortcut_uuid; the
// directory tree is not loaded yet), so rows are read through accessors that only name columns
// present at this version and written back with statements that set nothing but the converted
// values: a full-row save would name missing columns, reset the ones it does not list, and let
// the media trash bookkeeping drop rows whose directory it cannot see yet.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/co/coro.h"
#include "util/json/object.h"
#include "workspace/coding_boards.h"
#include "workspace/comments.h"
#include "workspace/media_metadata.h"
#include "workspace/media_rows.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/sql.h"
#include "workspace/static_drawing_images.h"
#include "workspace/tag_groups.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"
#include "workspace/workspace_migration.h"

namespace {

// Converts the uuid found for the row, if any, and stores it in that row alone.
template <class Id, class Lookup>
void convertRowUuid(Workspace& workspace, std::string_view table, Id id, Lookup lookup) {
    auto uuid = lookup(workspace, id);
    if (!uuid) return;
    Uuid converted = *uuid;
    Uuid::convertLegacy(converted);
    workspace::updateRowUuid(workspace.database(), table, converted, id.value);
}

void convertAltStreams(Workspace& workspace, MediaID media) {
    Optional<AltStreams> record = workspace::mediaAltStreamsGet(workspace, media);
    if (!record) return;
    Uuid::convertLegacy(record->mediaUuid);
    if (record->belongsTo) Uuid::convertLegacy(*record->belongsTo);
    for (AltStream& stream : record->streams) Uuid::convertLegacy(stream.uuid);
    workspace::mediaAltStreamsSet(workspace, media, *record);
}

void convertMedia(Workspace& workspace) {
    for (const MediaDescription& media : workspace::mediaListAll(workspace)) {
        // A cloud-connected media is known to the cloud under its uuid as it is.
        if (!media.cloud_connected) {
            Uuid converted = media.uuid.uuid;
            Uuid::convertLegacy(converted);
            workspace::updateRowUuid(workspace.database(), "media", converted, media.id.value);
        }
        convertAltStreams(workspace, media.id);
    }
}

void convertTags(Workspace& workspace) {
    for (TagID id : workspace::tagListIds(workspace)) {
        db::TagData tag;
        if (!workspace::tagGet(workspace, id, tag)) continue;
        Uuid::convertLegacy(tag.uuid);
        // Only the deactivation list held uuids of the old form; the other lists are left as read.
        for (Uuid& other : tag.deactivation_tags) Uuid::convertLegacy(other);
        workspace::updateRowUuid(workspace.database(), "tags", tag.uuid, id.value);
        // Params that did not read (or hold no such list) stay as stored rather than being
        // replaced by the defaults the reader left.
        if (tag.deactivation_tags.empty()) continue;
        ojson::Object params;
        tag.paramsToJSON(params);
        std::vector<u8> bytes;
        params.writeMsgpack(bytes);
        SQLite::Statement update(workspace.database(), "UPDATE tags SET params=? WHERE id=?");
        update.bind(1, bytes.data(), static_cast<int>(bytes.size()));
        update.bind(2, static_cast<int64_t>(id.value));
        update.exec();
    }
}

void convertTaggings(Workspace& workspace) {
    for (TaggingID id : workspace::taggingListIds(workspace, false)) {
        workspace::TaggingRead read = workspace::taggingGet(workspace, id);
        if (!read) continue;
        db::TaggingData& tagging = *read;
        for (tagging_data::AttachedStream& stream : tagging.attachedStreams) Uuid::convertLegacy(stream.mediaUuid);
        Uuid::convertLegacy(tagging.uuid);
        // The save finds the tagging's media row by the document's media uuid. When the document
        // still names the media by the uuid its row had before the conversion above, it follows
        // the row; otherwise the tagging would lose its media.
        if (!tagging.mediaUuid.isNull() && !workspace::mediaIdFromUuid(workspace, MediaUuid{tagging.mediaUuid})) {
            Uuid converted = tagging.mediaUuid;
            Uuid::convertLegacy(converted);
            if (workspace::mediaIdFromUuid(workspace, MediaUuid{converted})) tagging.mediaUuid = converted;
        }
        tagging.markChanged();
        workspace::taggingSave(workspace, tagging);
    }
}

}  // namespace

co::Task<void> Workspace::migrateToVersion25() {
    for (CodingBoardID id : workspace::codingBoardListIds(*this))
        convertRowUuid(*this, "coding_boards", id, workspace::codingBoardUuidFromId);
    for (CommentID id : workspace::commentListIds(*this))
        convertRowUuid(*this, "comments", id, workspace::commentUuidFromId);
    convertMedia(*this);
    for (PlayerID id : workspace::playerListIds(*this))
        convertRowUuid(*this, "players", id, workspace::playerUuidFromId);
    for (ReportID id : workspace::reportListIds(*this)) {
        auto report = workspace::reportGet(*this, id);
        if (!report) continue;
        Uuid converted = report->uuid;
        Uuid::convertLegacy(converted);
        workspace::updateRowUuid(database(), "reports", converted, id.value);
    }
    for (i64 id : workspace::staticDrawingImageListIds(*this)) {
        Optional<db::StaticDrawingImageData> image = workspace::staticDrawingImageGet(*this, id);
        if (!image) continue;
        Uuid converted = image->uuid;
        Uuid::convertLegacy(converted);
        workspace::updateRowUuid(database(), "static_drawing_images", converted, id);
    }
    // Below version 30 there are no variants yet: the list holds every tag group.
    for (TagGroupID id : workspace::tagGroupListIds(*this, TagGroupVariant::normal))
        convertRowUuid(*this, "tag_groups", id, workspace::tagGroupUuidFromId);
    convertTaggings(*this);
    convertTags(*this);
    for (TeamID id : workspace::teamListIds(*this)) convertRowUuid(*this, "teams", id, workspace::teamUuidFromId);
    co_return;
}
