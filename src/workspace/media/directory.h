#pragma once
// media::Directory: one node of a workspace's directory tree (the folders of the media list).
// The tree is held by the Workspace from its root; every node is owned by its parent.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"

class Workspace;

namespace ojson {
class Object;
}

namespace media {

class Directory : public std::enable_shared_from_this<Directory> {
public:
    // Always made as a shared object (addChild and the workspace's root need the self reference).
    static Shared<Directory> create(Workspace* workspace, i64 id, Weak<Directory> parent = {});

    i64 id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    bool isTrash() const { return trash_; }
    void setTrash(bool trash) { trash_ = trash; }
    const Optional<std::array<float, 3>>& color() const { return color_; }
    void setColor(Optional<std::array<float, 3>> color) { color_ = color; }
    Shared<Directory> parent() const { return parent_.lock(); }

    std::size_t childCount() const { return children_.size(); }
    // Raises std::out_of_range for a position outside the children.
    const Shared<Directory>& child(std::size_t index) const { return children_.at(index); }
    // The first direct child whose name is exactly `name`, or empty.
    Shared<Directory> findChild(std::string_view name) const;
    // Appends a new child numbered with the tree's largest id plus one and marks the tree changed.
    Shared<Directory> addChild();
    // Takes a direct child out of the tree; false when it is not a child of this directory.
    bool removeChild(const Directory* child);

    // The largest id in the subtree, this directory included.
    i64 maxId() const;
    // The first directory of the subtree, depth-first pre-order, with that id; null when none.
    Directory* find(i64 id);

    // "id", "parent_id" (when the parent lives), "name" (Base64 of its bytes), "children",
    // "color" ("%g %g %g", when set) and "flags" ({"trash": true} for the trash directory).
    void writeJson(ojson::Object& out) const;
    // Reads such an object: needs "id", "name" and "children"; children are appended through
    // addChild and read recursively. False when a required key is missing or "parent_id" names
    // no directory of the tree.
    bool readJson(const ojson::Object& in);

private:
    Directory(Workspace* workspace, i64 id, Weak<Directory> parent);

    Workspace* workspace_;
    Weak<Directory> parent_;
    i64 id_;
    std::string name_;
    Optional<std::array<float, 3>> color_;
    bool trash_ = false;
    std::vector<Shared<Directory>> children_;
};

}  // namespace media
