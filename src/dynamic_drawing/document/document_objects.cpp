// The document's object list: adding by kind, the factory from JSON records, removal, the
// "objects" array and the labels of the objects' strips.

#include <fmt/format.h>

#include <algorithm>

#include "dynamic_drawing/document/document_private.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/objects/object_factory.h"
#include "util/json/json.h"
#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace dynamic_drawing {

std::size_t DrawingDocument::objectCount() const { return p_->objects.size(); }

Shared<Object>& DrawingDocument::objectRef(std::size_t index) { return p_->objects[index]; }

Shared<Object> DrawingDocument::objectAt(std::size_t index) const {
    return index < p_->objects.size() ? p_->objects[index] : nullptr;
}

Shared<Object> DrawingDocument::addObject(ObjectKind kind, u8 variant, bool updateLabel) {
    const ObjectMaker& make = objectMaker(kind);
    if (!make) return nullptr;
    Shared<Object> object = make(*this, variant);
    if (!object) return nullptr;
    p_->objects.push_back(object);
    // Objects added while the drawing is shown build their renderable once, as the scene would.
    if (p_->renderUsers > 0) (void)object->createRenderable();
    ObjectTimeRange& range = object->timeRange();
    range.color = object->timelineColor();
    range.icon = object->icon();
    if (updateLabel) {
        updateTimelineEntity(*object);
    } else {
        syncObjectStrip(*object);
    }
    return object;
}

Shared<Object> DrawingDocument::createObjectFromJson(const ojson::Object& record) {
    const ojson::String* type = record.tryGetString("type");
    if (!type) return nullptr;
    Optional<ObjectKind> kind = parseObjectKind(type->payload());
    if (!kind) return nullptr;
    Shared<Object> object = addObject(*kind, 0, false);
    if (!object) return nullptr;
    if (!object->load(record, ObjectIOOptions{})) {
        removeObject(object.get());
        return nullptr;
    }
    // The icon can follow the loaded record (a polygon's shape).
    object->timeRange().icon = object->icon();
    updateTimelineEntity(*object);
    return object;
}

void DrawingDocument::removeObjectAt(std::size_t index) {
    if (index >= p_->objects.size()) return;
    objectRemoved.emit(p_->objects[index]);
    if (p_->strips) p_->strips->remove(*p_->objects[index]);
    p_->objects.erase(p_->objects.begin() + static_cast<std::ptrdiff_t>(index));
}

void DrawingDocument::removeObject(const Object* object) {
    auto found = std::find_if(p_->objects.begin(), p_->objects.end(),
                              [object](const Shared<Object>& entry) { return entry.get() == object; });
    if (found != p_->objects.end()) removeObjectAt(static_cast<std::size_t>(found - p_->objects.begin()));
}

void DrawingDocument::saveObjects(ojson::Array& out, const media::FillJSONParams& params) const {
    const ObjectIOOptions options{false, params.asCopy, mediaId_};
    for (std::size_t i = 0; i < p_->objects.size(); ++i) {
        const Shared<Object> object = p_->objects[i];
        if (objectKindName(object->kind()).empty()) continue;
        object->save(out.addObject(), options);
    }
}

bool DrawingDocument::loadObjects(const ojson::Array* objects) {
    if (!objects) return false;
    while (!p_->objects.empty()) removeObjectAt(0);
    for (const ojson::ValuePtr& element : objects->payload()) {
        if (const ojson::Object* record = element ? element->asObject() : nullptr) (void)createObjectFromJson(*record);
    }
    return true;
}

void DrawingDocument::updateTimelineEntity(Object& object) {
    const std::string& name = object.name();
    const std::string& group = object.groupName();
    object.timeRange().label = group.empty() ? name : fmt::format("{} [{}]", name, group);
    syncObjectStrip(object);
}

void DrawingDocument::attachObjectStrips(PlayerHost& host) {
    p_->strips = std::make_unique<ObjectStrips>(*this, host);
    for (const Shared<Object>& object : p_->objects) p_->strips->sync(*object);
}

ObjectStrips* DrawingDocument::objectStrips() const { return p_->strips.get(); }

void DrawingDocument::syncObjectStrip(const Object& object) {
    if (p_->strips) p_->strips->sync(object);
}

std::string DrawingDocument::defaultObjectLabel(const Object& object) const {
    if (workspace_) return workspace_->host().translate(object.label());
    return std::string(object.label());
}

std::string DrawingDocument::uniqueObjectLabel(std::string_view text, const Object* except) const {
    auto used = [this, except](std::string_view label) {
        return std::any_of(p_->objects.begin(), p_->objects.end(), [label, except](const Shared<Object>& object) {
            return object.get() != except && object->timeRange().label == label;
        });
    };
    if (!used(text)) return std::string(text);
    for (unsigned n = 2;; ++n) {
        std::string candidate = fmt::format("{} ({})", text, n);
        if (!used(candidate)) return candidate;
    }
}

std::vector<Object*> DrawingDocument::objectsFollowing(const Player* player) const {
    std::vector<Object*> following;
    if (!player) return following;
    for (const Shared<Object>& object : p_->objects) {
        const std::vector<Player*> players = object->followedPlayers();
        if (std::find(players.begin(), players.end(), player) != players.end()) following.push_back(object.get());
    }
    return following;
}

float DrawingDocument::contentEnd() const {
    float end = 0.0f;
    for (const Shared<Object>& object : p_->objects) end = std::max(end, object->timeRange().end);
    return end;
}

}  // namespace dynamic_drawing
