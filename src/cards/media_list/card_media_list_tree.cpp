// The directory tree pane of the media list card: the workspace's directories as tree nodes in
// their stored order, their open state kept in the directories themselves (so it survives tree
// rebuilds and cards while the workspace stays open), and the node of the shown directory
// highlighted.

#include "cards/media_list/card_media_list_private.h"
#include "gui/widgets/tree.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"

void CardMediaListPimpl::rebuildDirectoryTree() {
    if (!model.params().showTree) return;
    auto tree = directoryTree.lock();
    Shared<media::Directory> rootDirectory = workspace.rootDirectory();
    if (!tree || !rootDirectory) return;
    tree->setAnimated(false);
    gui::TreeNode& root = tree->getRoot();
    root.clearChildren();
    root.userData = rootDirectory.get();
    // Not expandable: a click on the root always navigates and never folds it.
    root.setExpandable(false);
    root.expand();
    root.setOnClick([this, rootDirectory] {
        setCurrentDirectory(rootDirectory);
        rebuildList(true);
    });
    root.setOnRightClick([this, rootDirectory] { showDirectoryMenu(rootDirectory); });
    root.setOnExpand([rootDirectory] { rootDirectory->expand(); });
    root.setOnCollapse([rootDirectory] { rootDirectory->collapseAll(); });
    addTreeChildren(root, rootDirectory);
    tree->setAnimated(true);
    followCurrentDirectoryInTree(model.currentDirectory());
}

void CardMediaListPimpl::addTreeChildren(gui::TreeNode& node, const Shared<media::Directory>& directory) {
    for (std::size_t i = 0; i < directory->childCount(); ++i) {
        const Shared<media::Directory>& child = directory->child(i);
        if (child->isTrash() && !model.params().showTrash) continue;
        const media::Directory::Color color = child->color();
        gui::TreeNode& childNode = node.addChild(child->name(), Vec3f{color[0], color[1], color[2]});
        childNode.userData = child.get();
        childNode.setExpandable(child->childCount() > 0);
        gui::TreeNode* nodePointer = &childNode;
        childNode.setOnCollapse([child] { child->collapseAll(); });
        // The node's children exist only while it is open: they are made again on every unfold.
        childNode.setOnExpand([this, child, nodePointer] {
            child->expand();
            addTreeChildren(*nodePointer, child);
        });
        childNode.setOnClick([this, child] {
            setCurrentDirectory(child);
            rebuildList(true);
        });
        childNode.setOnRightClick([this, child] { showDirectoryMenu(child); });
        if (!child->isCollapsed()) childNode.expand();
    }
}

void CardMediaListPimpl::followCurrentDirectoryInTree(const Shared<media::Directory>& directory) {
    if (!model.params().showTree || !directory) return;
    auto tree = directoryTree.lock();
    if (!tree) return;
    // Only nodes that exist are opened: a directory under a closed node is not searched for.
    if (directory != workspace.rootDirectory()) {
        gui::TreeNode& root = tree->getRoot();
        for (u32 i = 0; i < root.childCount(); ++i) {
            if (gui::TreeNode* node = root.child(i).find(directory.get())) {
                if (node->isExpandable() && node->isCollapsed()) node->expand();
                break;
            }
        }
    }
    tree->forEach([](gui::TreeNode* node) { node->setSelected(false); });
    if (gui::TreeNode* node = tree->find(directory.get())) node->setSelected(true);
}
