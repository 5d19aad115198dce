#pragma once
// Copying a montage or a dynamic drawing into a new media.

#include <memory>

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/types.h"

class Workspace;

namespace media {
class Media;
}

namespace workspace {

using MediaDuplicateResult = Expected<std::shared_ptr<media::Media>, ErrorData>;

// Saves the existing media, then copies it: a new row of its kind, its JSON, dependencies,
// directory and cloud flag, a unique name, a new uuid, saved at once. Other kinds fail with
// "Media type not supported". The copy is not added to the loaded-media list.
co::Task<MediaDuplicateResult> mediaDuplicate(Workspace& workspace, WatcherMaster& scope, SRef<media::Media> existing);
co::Task<MediaDuplicateResult> mediaDuplicateInternal(Workspace& workspace, WatcherMaster& scope,
                                                      SRef<media::Media> existing);
co::Task<MediaDuplicateResult> mediaDuplicateImport(Workspace& workspace, WatcherMaster& scope,
                                                    SRef<media::Media> existing, SRef<media::Media> copy);
// Runs mediaDuplicate on the workspace's task runner and hands its result to the callback.
void mediaDuplicateAsync(Workspace& workspace, WatcherMaster& scope, SRef<media::Media> existing,
                         ResultFunction<MediaDuplicateResult> callback);

}  // namespace workspace
