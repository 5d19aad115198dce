#pragma once
// What the media list does to the workspace's directory tree, without any widget: creating,
// renaming, colouring and removing directories, and moving media and directories into another
// directory. Every change that alters the tree's structure or names is saved at once; a colour
// only marks the tree changed (it is written with the next save or when the workspace closes).

#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;
namespace media {
class Directory;
}

// One entry of the list of items being moved: a media, a directory, or (for a cell that has
// neither) nothing.
struct MovingItem {
    Optional<MediaID> mediaId;
    Optional<i64> directoryId;
};

namespace media_list {

// The longest directory name the new-directory popup accepts is one code point less than this;
// a rename accepts the popup's default limit.
inline constexpr u32 NewDirectoryNameLimit = 80;
inline constexpr u32 DirectoryRenameLimit = 300;

// Appends a child named exactly `name` (not trimmed, siblings may share it) and saves the tree;
// the parent opens in the tree pane. Nothing for an empty name, a missing parent or the trash.
Shared<media::Directory> createDirectory(Workspace& workspace, const Shared<media::Directory>& parent,
                                         std::string_view name);
// Gives the directory the name as entered and saves the tree; false for a missing directory or a
// name of DirectoryRenameLimit code points or more.
bool renameDirectory(Workspace& workspace, const Shared<media::Directory>& directory, std::string_view name);
// Stores the colour and marks the tree changed, without saving it.
bool setDirectoryColor(Workspace& workspace, const Shared<media::Directory>& directory, float red, float green,
                       float blue);
// Takes an empty directory (its subdirectories may exist but hold no media) out of the tree and
// saves it. False, with nothing changed, for the root, a directory without a live parent or one
// whose subtree holds a media.
bool removeDirectory(Workspace& workspace, const Shared<media::Directory>& directory);
// True when `directory` is `ancestor` or lies below it; false without a directory.
bool directoryContains(const media::Directory* ancestor, const media::Directory* directory);

struct MoveOutcome {
    u32 moved = 0;
    u32 total = 0;
    bool complete() const { return moved == total; }
};

// Moves the items into `target` inside one transaction: media rows take the target's id (into
// or out of the trash their trash record follows), directories are appended to the target's
// children unless that would put one into itself or below itself; the tree is saved before the
// commit. An item with neither id, a directory no longer in the tree and a refused directory
// count as not moved.
MoveOutcome moveItemsInto(Workspace& workspace, const Shared<media::Directory>& target,
                          const std::vector<MovingItem>& items);

}  // namespace media_list
