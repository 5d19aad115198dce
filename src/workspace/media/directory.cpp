#include "workspace/media/directory.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/workspace.h"

namespace media {

namespace {

// Three numbers separated by blanks, read without regard to the locale.
Optional<std::array<float, 3>> parseColor(std::string_view text) {
    std::array<float, 3> rgb{};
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

Shared<Directory> Directory::findChild(std::string_view name) const {
    for (const Shared<Directory>& c : children_) {
        if (c->name_ == name) return c;
    }
    return {};
}

Shared<Directory> Directory::addChild() {
    Shared<Directory> c = create(workspace_, -1, weak_from_this());
    children_.push_back(c);
    if (workspace_) {
        c->id_ = workspace_->nextDirectoryId();
        workspace_->markDirectoryTreeDirty();
    }
    return c;
}

bool Directory::removeChild(const Directory* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return false;
    children_.erase(it);
    if (workspace_) workspace_->markDirectoryTreeDirty();
    return true;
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

void Directory::writeJson(ojson::Object& out) const {
    out.setInt64("id", id_);
    if (Shared<Directory> p = parent_.lock()) out.setInt64("parent_id", p->id_);
    out.setString("name", base64::encodeView(name_));
    ojson::Array& list = out.putArray("children");
    for (const Shared<Directory>& c : children_) c->writeJson(list.addObject());
    if (color_) out.setString("color", fmt::format("{:g} {:g} {:g}", (*color_)[0], (*color_)[1], (*color_)[2]));
    if (trash_) out.putObject("flags").setBoolean("trash", true);
}

bool Directory::readJson(const ojson::Object& in) {
    const ojson::Number* id = in.tryGetNumber("id");
    const ojson::String* name = in.tryGetString("name");
    const ojson::Array* children = in.tryGetArray("children");
    if (!id || !name || !children) return false;
    if (const ojson::Number* parentId = in.tryGetNumber("parent_id")) {
        Shared<Directory> found = workspace_ ? workspace_->findDirectory(parentId->toInt64()) : nullptr;
        if (!found) return false;
        parent_ = found;
    }
    id_ = id->toInt64();
    try {
        name_ = base64::decodeView(name->payload());
    } catch (const std::exception&) {
        name_.clear();
    }
    if (const ojson::String* color = in.tryGetString("color")) {
        if (Optional<std::array<float, 3>> rgb = parseColor(color->payload())) color_ = rgb;
    }
    if (const ojson::Object* flags = in.tryGetObject("flags")) {
        bool trash = false;
        if (flags->readBoolean("trash", trash)) trash_ = trash;
    }
    for (const ojson::ValuePtr& element : children->payload()) {
        const ojson::Object* object = element ? element->asObject() : nullptr;
        if (!object) return false;
        Shared<Directory> c = addChild();
        if (!c->readJson(*object)) return false;
    }
    return true;
}

}  // namespace media
