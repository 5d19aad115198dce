#include "cards/media_list/directory_operations.h"

#include "gui/dialogs/popup_edit_box.h"
#include "workspace/directory_tree.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace media_list {

Shared<media::Directory> createDirectory(Workspace& workspace, const Shared<media::Directory>& parent,
                                         std::string_view name) {
    if (name.empty() || !parent || parent->isTrash()) return nullptr;
    // The popup refuses longer names; a caller that bypasses it gets the same answer.
    if (dialogs::countCodePoints(name) >= NewDirectoryNameLimit) return nullptr;
    Shared<media::Directory> directory = parent->addChild();
    directory->setName(name);
    workspace.markDirectoryTreeDirty();
    workspace::saveDirectoryTree(workspace);
    // The tree pane shows the new child under an open parent.
    parent->expand();
    return directory;
}

bool renameDirectory(Workspace& workspace, const Shared<media::Directory>& directory, std::string_view name) {
    if (!directory || dialogs::countCodePoints(name) >= DirectoryRenameLimit) return false;
    directory->setName(name);
    workspace.markDirectoryTreeDirty();
    workspace::saveDirectoryTree(workspace);
    return true;
}

bool setDirectoryColor(Workspace& workspace, const Shared<media::Directory>& directory, float red, float green,
                       float blue) {
    if (!directory) return false;
    directory->setColor(media::Directory::Color{red, green, blue});
    workspace.markDirectoryTreeDirty();
    return true;
}

bool removeDirectory(Workspace& workspace, const Shared<media::Directory>& directory) {
    if (!directory) return false;
    Shared<media::Directory> parent = directory->parent().lock();
    if (!parent) return false;
    if (!workspace::mediaListByDirectoryTree(workspace, directory).empty()) return false;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i) != directory) continue;
        parent->removeChildAt(i);
        workspace.markDirectoryTreeDirty();
        workspace::saveDirectoryTree(workspace);
        return true;
    }
    return false;
}

bool directoryContains(const media::Directory* ancestor, const media::Directory* directory) {
    if (!ancestor || !directory) return false;
    return ancestor->contains(directory);
}

MoveOutcome moveItemsInto(Workspace& workspace, const Shared<media::Directory>& target,
                          const std::vector<MovingItem>& items) {
    MoveOutcome outcome;
    outcome.total = static_cast<u32>(items.size());
    if (!target) return outcome;
    Shared<workspace::Transaction> transaction = workspace::beginTransaction(workspace);
    bool treeChanged = false;
    for (const MovingItem& item : items) {
        if (item.mediaId) {
            // A row that did not change still counts: the media is where it was asked to be.
            workspace::mediaSetDirectory(workspace, *item.mediaId, target->id());
            ++outcome.moved;
        } else if (item.directoryId) {
            Shared<media::Directory> directory = workspace.findDirectory(*item.directoryId);
            if (!directory || directoryContains(directory.get(), target.get())) continue;
            if (!directory->moveTo(target)) continue;
            treeChanged = true;
            ++outcome.moved;
        }
    }
    if (treeChanged) workspace.markDirectoryTreeDirty();
    workspace::saveDirectoryTree(workspace);
    transaction->commit();
    return outcome;
}

}  // namespace media_list
