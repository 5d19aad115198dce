#pragma once
// Clip creation: a media of a workspace becomes a loaded clip of the matching kind, registered
// weakly with the workspace (whose tick updates it) and owned by the caller. Errors are texts of
// the failing step, passed on unchanged; nothing is shown to the user.
//
//   AsyncResult<Shared<clip::Clip>> made = co_await workspace::clipCreate(ws, media);

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace media {
class Media;
}

namespace clip {
class Clip;
}

namespace workspace {

using ClipCreateResult = AsyncResult<Shared<clip::Clip>>;

// A media as loaded from the database together with the clip made from it.
struct MediaAndClip {
    Shared<media::Media> media;
    Shared<clip::Clip> clip;
};

// The clip of the media, under the workspace's own cancellation scope. A media of unknown type
// gives "Unknown media type {} (name {})".
co::Task<ClipCreateResult> clipCreate(Workspace& workspace, Shared<media::Media> media);

// clipCreate on the workspace's task runner, bound to `scope`: the callback runs later on that
// runner with the result, and never once `scope` is cancelled or destroyed (the creation is then
// cancelled too). Main thread only.
void clipCreateAsync(Workspace& workspace, WatcherMaster& scope, Shared<media::Media> media,
                     Func<void(ClipCreateResult&&)> callback);

// Loads the media row of the id, then makes its clip.
co::Task<AsyncResult<MediaAndClip>> clipCreateFromMediaID(Workspace& workspace, MediaID id);

// The callback form of clipCreateFromMediaID: the media load, then clipCreateAsync, both under
// `scope`. The callback gets the failing step's text, or the media and its clip; it is called at
// most once, and never after `scope` was cancelled or destroyed. Returns at once.
void mediaLoadThen(Workspace& workspace, WatcherMaster& scope, MediaID id,
                   ResultFunction<AsyncResult<MediaAndClip>> callback);

}  // namespace workspace
