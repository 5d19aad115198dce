#pragma once
// The synchronous row layer of the media table and its companion media_trashcan: reading,
// listing, creating, updating and renaming media rows, keeping the trash rows in step with the
// media's directory, the in-memory registration of media objects, the dependencies between
// media and unique names.
//
// Every function runs on the workspace's thread and prepares, runs and finalises its own
// statements. Database errors pass through as SQLite::Exception; a missing row is reported by
// the result (false, an empty list or db::LookupError::NotFound).

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"
#include "workspace/media_description.h"

class Workspace;

namespace SQLite {
class Statement;
}
namespace media {
class Media;
class Directory;
}  // namespace media

namespace workspace {

// The nine columns of a MediaDescription, in the order every whole-row SELECT names them.
inline constexpr const char* kMediaColumns = "id, uuid, dir_id, name, type, m_file_type, m_file_size, depends, cloud_connected";

// ---- reading ----

// Fills the record from the row the statement is on; the columns are found by name. A field
// whose column does not qualify keeps its value, so pass a freshly defaulted record. A
// malformed depends text raises (see appendDependsFromText) after the fields before it are set.
void readMediaDescription(SQLite::Statement& statement, MediaDescription& out);

// False, with the record untouched, when the row does not exist.
bool mediaGetDescription(Workspace& workspace, MediaID id, MediaDescription& out);
Expected<MediaDescription, db::LookupError> mediaGetDescriptionByUuid(Workspace& workspace, const MediaUuid& uuid);
std::vector<MediaDescription> mediaListAll(Workspace& workspace);
std::vector<MediaDescription> mediaFindByName(Workspace& workspace, std::string_view name);
std::vector<MediaDescription> mediaListByType(Workspace& workspace, media::Type type);
std::vector<MediaDescription> mediaListByDirectory(Workspace& workspace, i64 directoryId);
// The directory's own media, then those of each sub-directory in child order, depth first.
std::vector<MediaDescription> mediaListByDirectoryTree(Workspace& workspace, const Shared<media::Directory>& directory);
// The media's JSON bytes; false when there is no row or the data is NULL or empty (the buffer
// is then left alone).
bool mediaGetData(Workspace& workspace, MediaID id, uniqdata<unsigned char>& out);
Expected<MediaID, db::LookupError> mediaIdFromUuid(Workspace& workspace, const MediaUuid& uuid);
Expected<MediaUuid, db::LookupError> mediaUuidFromId(Workspace& workspace, MediaID id);

// ---- writing ----

// Inserts a row holding only its type; returns its id.
MediaID mediaCreateRow(Workspace& workspace, media::Type type);
// Writes uuid, name, type, dir_id (0 without one), depends and m_file_type back, then brings the
// trash row in line with the directory.
void mediaUpdateRow(Workspace& workspace, const MediaDescription& description);
// Renames the loaded object (when there is one) and the row; always true.
bool mediaRename(Workspace& workspace, MediaID id, std::string_view name);
// Moves the row into the directory and keeps its trash row in step; the loaded object follows
// in any case. True when a row was changed.
bool mediaSetDirectory(Workspace& workspace, MediaID id, i64 directoryId);
// Adds the trash row unless one exists (its time is the first entry into the trash).
void mediaTrashAdd(Workspace& workspace, MediaID id);
void mediaTrashRemove(Workspace& workspace, MediaID id);
// A trash row exactly while the media sits in the trash directory.
void mediaTrashSync(Workspace& workspace, MediaID id, Optional<i64> directoryId);

// ---- registration of media objects ----

// For an object built for a row just inserted: its uuid (the given one, taken as a cloud
// identity, or a new random one), an entry in the loaded-media list, the changed mark and the
// mediaAdded signal.
void mediaRegisterNew(Workspace& workspace, const Shared<media::Media>& media, const Optional<MediaUuid>& uuid);
// Drops the first loaded-media entry of that id.
void mediaUnregister(Workspace& workspace, MediaID id);

// ---- dependencies and names ----

// The media whose depends names the target once per mention, apart from those in the trash
// directory itself.
std::vector<MediaID> mediaListDependants(Workspace& workspace, MediaID target);
// Every media that depends on the target directly or through others, breadth first, each once
// and never the target itself (cycles end).
std::vector<MediaID> mediaListDependantsDeep(Workspace& workspace, MediaID target);
// The rows of mediaListDependantsDeep, in that order; rows that are gone are skipped.
std::vector<MediaDescription> mediaListDependantDescriptions(Workspace& workspace, MediaID target);
// The base name when no media has it, else "{} ({})" with the first free number from 1.
std::string mediaMakeUniqueName(Workspace& workspace, std::string_view base);

}  // namespace workspace
