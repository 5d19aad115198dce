#include "workspace/directory_tree.h"

#include <limits>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/error.h"
#include "util/json/json.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"

namespace workspace {

Optional<std::string> infoGet(Workspace& workspace, std::string_view name) {
    SQLite::Statement statement(workspace.database(), "SELECT data FROM info WHERE name=?");
    statement.bind(1, std::string(name));
    if (!statement.executeStep()) return {};
    SQLite::Column data = statement.getColumn(0);
    const int size = data.getBytes();
    if (size <= 0) return {};
    return std::string(static_cast<const char*>(data.getBlob()), static_cast<std::size_t>(size));
}

void infoSave(Workspace& workspace, std::string_view name, const void* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) throwErrorText("Info \"{}\" is too large", name);
    SQLite::Statement statement(workspace.database(), "INSERT OR REPLACE INTO info (name, data) VALUES (?,?)");
    statement.bind(1, std::string(name));
    statement.bind(2, data, static_cast<int>(size));
    statement.exec();
}

void loadDirectoryTree(Workspace& workspace) {
    workspace.assertThread();
    Optional<std::string> text = infoGet(workspace, "directory_tree");
    if (!text) return;
    ojson::ValuePtr document = ojson::parse(*text);
    if (!document || !document->asObject()) return;
    if (!workspace.rootDirectory()->parseJSON(*document->asObject())) throwRuntimeError("Cannot load directory tree");
}

void saveDirectoryTree(Workspace& workspace) {
    workspace.assertThread();
    if (!workspace.isDirectoryTreeDirty()) return;
    ojson::Object root;
    workspace.rootDirectory()->toJSON(root);
    const std::string text = root.write(false, 0);
    infoSave(workspace, "directory_tree", text.data(), text.size());
    // Only now: a failed write leaves the tree marked, so the next save tries again.
    workspace.clearDirectoryTreeDirty();
}

}  // namespace workspace

Shared<media::Directory> Workspace::currentDirectory() const {
    if (Shared<media::Directory> dir = currentDirectory_.lock()) return dir;
    return rootDirectory_;
}

i64 Workspace::nextDirectoryId() const { return rootDirectory_ ? rootDirectory_->maxId() + 1 : 1; }

Shared<media::Directory> Workspace::findDirectory(i64 id) const {
    if (!rootDirectory_) return {};
    media::Directory* found = rootDirectory_->find(id);
    return found ? found->shared_from_this() : nullptr;
}

media::Directory* Workspace::findTrashDirectory() {
    assertThread();
    if (trashFound_) {
        if (Shared<media::Directory> cached = trashCache_.lock()) return cached.get();
    }
    if (!rootDirectory_) return nullptr;
    for (std::size_t i = 0; i < rootDirectory_->childCount(); ++i) {
        const Shared<media::Directory>& child = rootDirectory_->child(i);
        if (child->isTrash()) {
            trashCache_ = child;
            trashFound_ = true;
            return child.get();
        }
    }
    return nullptr;
}

Shared<media::Directory> Workspace::trashDirectory() {
    if (media::Directory* found = findTrashDirectory()) return found->shared_from_this();
    Shared<media::Directory> trash = rootDirectory_->addChild();
    trash->setName(host_->translate("TRASH.DELETED_MEDIA"));
    trash->setTrash(true);
    trashCache_ = trash;
    trashFound_ = true;
    workspace::saveDirectoryTree(*this);
    return trash;
}
