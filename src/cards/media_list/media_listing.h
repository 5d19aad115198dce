#pragma once
// One listing of the media list: the media rows of a directory (or of its whole subtree), read
// afresh and put into the order of the sort mode. The list is immutable once made and shared by
// every cell job of its rebuild.

#include <vector>

#include "util/types.h"
#include "workspace/media_description.h"

class Workspace;
namespace media {
class Directory;
}

struct MediaListing {
    Shared<const std::vector<MediaDescription>> entries;
    // Kind sections (date orders) or first-letter sections (name orders).
    bool grouping = true;
};

// An empty listing when the directory is gone.
MediaListing listMediaEntries(Workspace& workspace, const Shared<media::Directory>& directory, bool recursive,
                              int sortMode);
