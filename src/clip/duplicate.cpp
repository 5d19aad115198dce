// clip::duplicateAsync: clip creation for the same media, answered through the event queue.

#include "clip/duplicate.h"

#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace clip {

void duplicateAsync(WatcherMaster& scope, Clip& clip, Func<void(AsyncResult<Shared<Clip>>&&)> callback) {
    Shared<media::Media> media = clip.media();
    Workspace& workspace = media ? media->workspace() : clip.workspace();
    if (!media) {
        workspace.eventQueue()->post([callback = std::move(callback)]() mutable {
            callback(AsyncResult<Shared<Clip>>::error("The clip has no media"));
        });
        return;
    }
    // The queued answer is bound to the scope as well: a caller gone between the creation's end
    // and the queue's turn is not called.
    workspace::clipCreateAsync(workspace, scope, std::move(media),
                               [&workspace, watcher = scope.makeWatcher(),
                                callback = std::move(callback)](workspace::ClipCreateResult&& made) mutable {
                                   workspace.eventQueue()->post(std::move(watcher), [callback = std::move(callback),
                                                                                     made = std::move(made)]() mutable {
                                       callback(std::move(made));
                                   });
                               });
}

}  // namespace clip
