#include "workspace/media/directory.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/workspace.h"

namespace media {

namespace {

// Exactly three numbers separated by blanks, read without regard to the locale.
Optional<Directory::Color> parseColor(std::string_view text) {
    Directory::Color rgb{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (float& channel : rgb) {
        while (p < end && *p == ' ') ++p;
        auto [next, ec] = std::from_chars(p, end, channel);
        if (ec != std::errc()) return {};
        p = next;
    }
    return rgb;
}

}  // namespace

Directory::Directory(Workspace* workspace, i64 id, Weak<Directory> parent)
    : workspace_(workspace), parent_(std::move(parent)), id_(id) {}

Shared<Directory> Directory::create(Workspace* workspace, i64 id, Weak<Directory> parent) {
    return Shared<Directory>(new Directory(workspace, id, std::move(parent)));
}

void Directory::collapseAll() {
    collapsed_ = true;
    for (const Shared<Directory>& c : children_) c->collapseAll();
}

Shared<Directory> Directory::findChildByName(std::string_view name) const {
    for (const Shared<Directory>& c : children_) {
        if (c->name_ == name) return c;
    }
    return {};
}

Shared<Directory> Directory::addChild() {
    Shared<Directory> self = shared_from_this();
    Shared<Directory> c = create(workspace_, -1, self);
    children_.push_back(c);
    if (workspace_) {
        c->id_ = workspace_->nextDirectoryId();
        workspace_->markDirectoryTreeDirty();
    }
    return c;
}

void Directory::removeChildAt(std::size_t index) {
    if (index >= children_.size()) throw std::out_of_range("Directory::removeChildAt");
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Directory::contains(const Directory* node) const {
    for (; node; node = node->parent_.lock().get()) {
        if (node == this) return true;
    }
    return false;
}

bool Directory::moveTo(const Shared<Directory>& newParent) {
    if (!newParent || contains(newParent.get())) return false;
    Shared<Directory> parent = parent_.lock();
    if (!parent) return false;
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [&](const Shared<Directory>& c) { return c.get() == this; });
    if (it == parent->children_.end()) return false;
    Shared<Directory> self = *it;  // keeps this node alive between the erase and the append
    parent->children_.erase(it);
    newParent->children_.push_back(std::move(self));
    parent_ = newParent;
    return true;
}

void Directory::collectDescendants(std::vector<Directory*>& out) const {
    for (const Shared<Directory>& c : children_) {
        out.push_back(c.get());
        c->collectDescendants(out);
    }
}

std::vector<Directory*> Directory::descendants() const {
    std::vector<Directory*> out;
    collectDescendants(out);
    return out;
}

std::string Directory::pathText() const {
    std::string text = "/" + name_;
    // Each ancestor is held while it is read: a parent released meanwhile ends the walk.
    for (Shared<Directory> p = parent_.lock(); p; p = p->parent_.lock()) text += "/" + p->name_;
    return text;
}

i64 Directory::maxId() const {
    i64 best = id_;
    for (const Shared<Directory>& c : children_) best = std::max(best, c->maxId());
    return best;
}

Directory* Directory::find(i64 id) {
    if (id_ == id) return this;
    for (const Shared<Directory>& c : children_) {
        if (Directory* hit = c->find(id)) return hit;
    }
    return nullptr;
}

void Directory::toJSON(ojson::Object& out) const {
    out.setInt64("id", id_);
    if (Shared<Directory> p = parent_.lock()) out.setInt64("parent_id", p->id_);
    out.setString("name", base64::encodeView(name_));
    ojson::Array& list = out.putArray("children");
    for (const Shared<Directory>& c : children_) c->toJSON(list.addObject());
    if (color_) out.setString("color", fmt::format("{:g} {:g} {:g}", (*color_)[0], (*color_)[1], (*color_)[2]));
    ojson::Object& flags = out.putObject("flags");
    if (isTrash_) flags.setBoolean("trash", true);
}

bool Directory::parseJSON(const ojson::Object& in) {
    const ojson::Number* id = in.tryGetNumber("id");
    if (!id) return false;
    id_ = id->toInt64();
    if (const ojson::Number* parentId = in.tryGetNumber("parent_id")) {
        Shared<Directory> found = workspace_ ? workspace_->findDirectory(parentId->toInt64()) : nullptr;
        if (!found) return false;
        parent_ = found;
    }
    const ojson::String* name = in.tryGetString("name");
    if (!name) return false;
    try {
        name_ = base64::decodeView(name->payload());
    } catch (const std::exception&) {
        name_.clear();
    }
    const ojson::Array* children = in.tryGetArray("children");
    if (!children) return false;
    for (const ojson::ValuePtr& element : children->payload()) {
        const ojson::Object* object = element ? element->asObject() : nullptr;
        if (!object) continue;
        // A child that fails keeps what it read; its siblings still load.
        addChild()->parseJSON(*object);
    }
    if (const ojson::String* color = in.tryGetString("color")) {
        if (Optional<Color> rgb = parseColor(color->payload())) color_ = rgb;
    }
    if (const ojson::Object* flags = in.tryGetObject("flags")) {
        bool trash = false;
        flags->readBoolean("trash", trash);
        isTrash_ = trash;
    }
    return true;
}

}  // namespace media
