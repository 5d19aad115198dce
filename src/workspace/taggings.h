#pragma once
// The taggings table: one row per tagging (the coded events of one match video), its document
// kept as compact JSON in the data column. A document that is in use lives in the workspace's
// open-taggings list (Workspace::openTaggings), and every load of a stored tagging hands out that
// one shared document, so that the editor, the statistics and the removal of tags and labels all
// see and change the same events. Open documents reach the table when they are saved: by their
// editor, by the workspace's tick once nothing but the list holds them, and when the workspace
// closes. Saves and removals are announced on Workspace::taggingsChanged.
//
// Everything runs on the workspace's thread.

#include <string>
#include <unordered_set>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"
#include "workspace/tagging_document/tagging_data.h"

struct MediaDescription;

class Workspace;

namespace SQLite {
class Statement;
}

namespace db {

struct TaggingSummary {
    TaggingID id{0};
    Optional<MediaID> mediaId;
    Uuid uuid;
    std::string name;
};

}  // namespace db

namespace workspace {

using TaggingRead = Expected<db::TaggingData, db::LookupError>;

// ---- rows ----

// Ascending; with onlyWithMedia, the taggings whose media is in the media table.
std::vector<TaggingID> taggingListIds(Workspace& workspace, bool onlyWithMedia);
// In table order. A NULL name reads as empty, a damaged uuid as nil.
std::vector<db::TaggingSummary> taggingListSummaries(Workspace& workspace);
bool taggingExists(Workspace& workspace, TaggingID id);
Expected<TaggingID, db::LookupError> taggingIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> taggingUuidFromId(Workspace& workspace, TaggingID id);

// ---- fresh documents (the open-taggings list is left alone) ----

// Reads the current row of a SELECT * on taggings. WrongType when the data column does not hold a
// readable document (NULL, empty, not a JSON object, or refused by the document reader, whose
// text is then logged).
TaggingRead taggingReadRow(Workspace& workspace, SQLite::Statement& statement);
TaggingRead taggingGet(Workspace& workspace, TaggingID id);
// The first row of the media.
TaggingRead taggingReadByMedia(Workspace& workspace, MediaID media);
// The nil uuid finds nothing.
TaggingRead taggingReadByUuid(Workspace& workspace, const Uuid& uuid);

// ---- saving ----

// Prunes the document, writes its camera angles into the alt_streams metadata of the media
// involved and stores the row: a document without an id gets a new row, its id and (when nil) a
// random uuid (created); one with an id replaces its row (changed). The change counter stays.
void taggingSave(Workspace& workspace, db::TaggingData& tagging);
// Gives the tagging's media an alt_streams document listing the media itself (shift 0) and the
// attached streams in order, and marks each attached stream that has a media row as belonging
// to it. Nothing happens without attached streams, without media or when the media has no row.
void taggingSyncAttachedStreams(Workspace& workspace, db::TaggingData& tagging);

// ---- open documents (every load of a stored tagging shares the one document) ----

// A new stored tagging with an empty document, open. Announced as created, then changed.
Shared<db::TaggingData> taggingCreateEmpty(Workspace& workspace);
// Null when there is no row. Raises std::runtime_error "Critical error: Tagging data is
// corrupted" when the row does not hold a readable document; nothing is opened then.
Shared<db::TaggingData> taggingLoad(Workspace& workspace, TaggingID id);
// The tagging of the media (the first row of the media); null when it has none. Raises as
// taggingLoad.
Shared<db::TaggingData> taggingGetByMedia(Workspace& workspace, MediaID media);
// The media's tagging, or a new open document for it (change counter 1, no row until it is
// first saved). Raises std::runtime_error "Error not handled" when the media has no row.
Shared<db::TaggingData> taggingLoadOrCreateForMedia(Workspace& workspace, MediaID media);
// Every stored tagging (with onlyWithMedia, those whose media exists), all left open. A tagging
// that does not read is logged ("ignoring broken tagging: {}") and skipped.
std::vector<Shared<db::TaggingData>> taggingLoadAll(Workspace& workspace, bool onlyWithMedia);
// The open documents, in the order they were opened. Tag and label removal strip their events
// here and raise their change counters; the rows follow when the documents are saved.
std::vector<Shared<db::TaggingData>> taggingOpenDocuments(Workspace& workspace);

// The tagging of the media: an open document's id (empty while it has no row) or the first row's.
Optional<TaggingID> taggingIdForMedia(Workspace& workspace, MediaID media);
// Whether the media (which must have a media row) has a tagging, open or stored.
bool taggingCountForMedia(Workspace& workspace, MediaID media);
// For a list of media rows read just now: the ids of those for which taggingCountForMedia answers
// true, found with one read of the taggings table instead of two statements per row. Rows
// without a uuid are asked one by one when a tagging could belong to them.
std::unordered_set<i64> taggingMarksForMedia(Workspace& workspace, const std::vector<MediaDescription>& rows);

// ---- removal (announced before the row goes; no error for a missing row) ----

void taggingRemove(Workspace& workspace, TaggingID id);
// Deletes every row of the media; announces the removal once, for taggingIdForMedia's id.
void taggingRemoveByMedia(Workspace& workspace, MediaID media);

}  // namespace workspace
