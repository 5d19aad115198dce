#pragma once
// A second, independent clip of the media a clip shows (its own decoder, position and buffers),
// for work that reads frames without moving the user's clip.

#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/types.h"

namespace clip {

class Clip;

// Makes a fresh clip of `clip`'s media with clip creation and hands it (or the creation's error
// text) to the callback, as a job of the workspace's event queue: never before this returns,
// so a caller may hold its own lock around the call. Not called once `scope` is cancelled or
// destroyed before creation completes.
void duplicateAsync(WatcherMaster& scope, Clip& clip, Func<void(AsyncResult<Shared<Clip>>&&)> callback);

}  // namespace clip
