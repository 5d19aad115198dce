#pragma once
// Media loading: one row of the media table becomes a live media object of its kind, registered
// in the workspace's loaded-media list so that every screen that opens the media shares it.

#include <vector>

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace media {
class Media;
}

namespace workspace {

using MediaLoadResult = AsyncResult<std::shared_ptr<media::Media>>;

// The loaded object of that id, or a new one built from the row. Failures are error texts:
// "Cannot fetch media description (Media removed?)", "Media directory not found",
// "Media data fetch failure", "Invalid media JSON", "Unknown media type",
// "Failed to parse media JSON", "Cannot find media dependency", "Media dependency cycle", and
// the kind's own parse errors.
co::Task<MediaLoadResult> mediaLoad(Workspace& workspace, MediaID id);

// Runs mediaLoad on the workspace's task runner; the callback gets the result unless `scope`
// has been cancelled or destroyed by then.
void mediaLoadAsync(Workspace& workspace, WatcherMaster& scope, MediaID id, ResultFunction<MediaLoadResult> callback);

}  // namespace workspace
