#pragma once
// Stand-in for the video editor's quick montage calls until the montage model lands: a new
// montage is a plain assembling media in its directory, and the cells handed to it are recorded
// (in order) instead of being laid out on tracks, so that callers can be checked.

#include <string>
#include <vector>

#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/color_text.h"

class Workspace;
namespace media {
class Directory;
class Media;
}  // namespace media

// The track a cell goes to: one per name.
struct MediaCellGroup {
    std::string name;
    workspace::ColorRgb color{1.0f, 1.0f, 1.0f};
};

struct MediaCell {
    Shared<media::Media> media;
    Optional<workspace::ColorRgb> color;
    Optional<MediaCellGroup> group;
};

// What one assemblingAddMediasAsync call received.
struct RecordedMontageFill {
    MediaUuid montage;
    std::vector<MediaCell> cells;
};

namespace media_util {

// A new montage named `name` (made unique among the workspace's media names) in `directory`,
// saved; the callback receives it unless `scope` has gone.
void quickCreateAssemblingAsync(Workspace& workspace, WatcherMaster& scope, const Shared<media::Directory>& directory,
                                std::string name, ResultFunction<AsyncResult<Shared<media::Media>>> callback);
// Records the cells for the montage, then calls `done` unless `scope` has gone.
void assemblingAddMediasAsync(Workspace& workspace, WatcherMaster& scope, const Shared<media::Media>& montage,
                              std::vector<MediaCell> cells, Func<void()> done);
// Every fill recorded so far, oldest first (GUI thread).
std::vector<RecordedMontageFill>& recordedMontageFills();

}  // namespace media_util
