#pragma once
// Ending the life of a media: the busy notice, the reasons that refuse a removal, removal with
// every row the database keeps for the media, moving it to the trash directory and the purge
// of media that have been in the trash for 15 days. Files on disk are never touched.

#include <string>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/optional.h"
#include "workspace/entity_ids.h"
#include "workspace/media_description.h"

class Workspace;

namespace workspace {

// A media that has been in the trash this long (in nanoseconds) or longer is purged.
inline constexpr i64 kTrashRetentionNs = 1'296'000'000'000'000;

// True (and the user told with an error notification) when an encoding task works on the media
// (unless `skipEncodingCheck`) or a live stream records into it.
co::Task<bool> mediaNotifyBusy(Workspace& workspace, MediaID id, bool skipEncodingCheck);

// Why the media may not be removed, or nothing: "Cannot remove currently encoding media",
// "Cannot remove currently streaming media. Stop streaming in the \"Livestream\" tab.",
// "Invalid ID", or "Cannot remove media, it is used by N other item(s):\n" with one name per
// line. `description` receives the row when it exists.
co::Task<Optional<std::string>> mediaCheckCanBeRemovedInternal(Workspace& workspace, MediaID id,
                                                               MediaDescription& description);

// Deletes the media's row with its trash row, taggings, resources, thumbnail, metadata and (for
// a static drawing) its image, all in one atomic step, and forgets the loaded object.
co::Task<AsyncResult<>> mediaRemove(Workspace& workspace, MediaID id);

// Moves the media into the trash directory (made when missing) and reloads it there.
co::Task<AsyncResult<>> mediaMoveToTrash(Workspace& workspace, MediaID id);

// Removes the media whose trash row is 15 days old or older. A row whose time cannot be read,
// or whose removal fails, is reported to the soft assertions and skipped.
co::Task<void> mediaTrashRemoveOld(Workspace& workspace);

}  // namespace workspace
