#pragma once
// Media utilities: loading several media at once, and importing a file on disk as a new file
// media of a directory. The import's GUI form, which shows failures on a widget, is in the cards
// library (cards/media_import/media_import_gui.h): the workspace links no GUI.

#include <string>
#include <vector>

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/image/image.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace media {
class Media;
class File;
class Directory;
}  // namespace media

// What an import of a file as a media needs. Move-only because of its callback.
struct CreateNewMediaFileFromPathParams {
    Workspace& workspace;
    // Scope handed to the save.
    WatcherMaster& watcherMaster;
    // The file's path, exactly as the caller gives it.
    std::string path;
    // Receives the media; must be set.
    Shared<media::Directory> directory;
    // Empty keeps the default name (the file name without its extension).
    std::string name;
    // May be empty; receives the existing media when the path is refused as a duplicate.
    Func<void(Shared<media::File>)> onAlreadyExists;
};

namespace media_util {

// The media of the ids that loaded, in the order their loads reported (id order for media that
// load without waiting); failed loads are left out silently, duplicates give duplicates. Never an
// error. Runs on the workspace's task runner.
co::Task<AsyncResult<std::vector<Shared<media::Media>>>> loadMedias(Workspace& workspace, std::vector<MediaID> ids);

// A new file media for the path in the directory, saved. A path that a video file media of the
// same directory already refers to (compared byte for byte) is refused with "File already
// exists in this project" after onAlreadyExists has been given that media; nothing is created
// then. Otherwise the save's error text, if it fails (the new row then stays).
co::Task<AsyncResult<Shared<media::File>>> createNewMediaFileFromPath2(CreateNewMediaFileFromPathParams params);

// WebP bytes as an 8-bit RGBA picture (Pixel::RGBA32, rows 4 × width bytes apart); empty for
// anything that is not a decodable WebP (PNG or JPEG bytes included).
Optional<Image> decodeWebpImage(const void* bytes, std::size_t size);

}  // namespace media_util
