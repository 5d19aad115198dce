#pragma once
// media::Directory: one node of a workspace's directory tree (the folders of the media list, not
// of the file system). The Workspace holds the root; every node is owned by its parent and media
// refer to their node weakly.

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
    using Color = std::array<float, 3>;
    static constexpr Color kDefaultColor{1.2f, 0.85f, 0.0f};

    // Always made as a shared object (addChild and the workspace's root need the self reference).
    static Shared<Directory> create(Workspace* workspace, i64 id, Weak<Directory> parent = {});

    i64 id() const { return id_; }
    void setId(i64 id) { id_ = id; }
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    bool isTrash() const { return isTrash_; }
    void setTrash(bool trash) { isTrash_ = trash; }
    // The chosen colour, or the default when none was chosen.
    Color color() const { return color_.value_or(kDefaultColor); }
    bool hasColor() const { return color_.has_value(); }
    void setColor(Optional<Color> color) { color_ = color; }
    // Empty for the root and for a node whose parent is gone.
    Weak<Directory> parent() const { return parent_; }

    // Display state of the media list, never saved: new nodes start collapsed.
    bool isCollapsed() const { return collapsed_; }
    void expand() { collapsed_ = false; }
    // Collapses this node and every node below it.
    void collapseAll();

    std::size_t childCount() const { return children_.size(); }
    // Raises std::out_of_range for a position outside the children.
    const Shared<Directory>& child(std::size_t index) const { return children_.at(index); }
    // The first direct child whose name is exactly `name`, or empty.
    Shared<Directory> findChildByName(std::string_view name) const;
    // Appends a new child numbered with the tree's largest id plus one and marks the tree dirty.
    Shared<Directory> addChild();
    // Takes the child at the position out of the tree (later ones move up); the caller marks the
    // tree dirty. A position outside the children raises std::out_of_range.
    void removeChildAt(std::size_t index);
    // Appends this node to `newParent`'s children. Refused (false, nothing changes) when the new
    // parent is this node or lies below it, which would cut the subtree off the tree and make it
    // own itself, and when this node has no live parent listing it. The caller marks the tree dirty.
    bool moveTo(const Shared<Directory>& newParent);
    // True when `node` is this node or lies below it.
    bool contains(const Directory* node) const;

    // Every node below this one, depth first in pre-order; this node is not included.
    std::vector<Directory*> descendants() const;
    // "/" and the name of this node, then of each ancestor up to the root: leaf first ("/C/B/A").
    std::string pathText() const;

    // The largest id in the subtree, this directory included.
    i64 maxId() const;
    // The first directory of the subtree, depth-first pre-order, with that id; null when none.
    Directory* find(i64 id);

    // "id", "parent_id" (when the parent lives), "name" (Base64 of its bytes), "children",
    // "color" ("%g %g %g", when set) and "flags" ({"trash": true} for the trash directory).
    void toJSON(ojson::Object& out) const;
    // Reads such an object, building the children through addChild: false when "id", "name" or
    // "children" is missing or "parent_id" names no directory of the tree; what was read before
    // the failure stays applied.
    bool parseJSON(const ojson::Object& in);

private:
    Directory(Workspace* workspace, i64 id, Weak<Directory> parent);
    void collectDescendants(std::vector<Directory*>& out) const;

    bool isTrash_ = false;
    Workspace* workspace_;
    Weak<Directory> parent_;
    i64 id_;
    bool collapsed_ = true;
    Optional<Color> color_;
    std::string name_;
    std::vector<Shared<Directory>> children_;
};

}  // namespace media
