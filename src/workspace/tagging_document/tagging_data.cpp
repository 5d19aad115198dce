#include "workspace/tagging_document/tagging_data.h"

#include <algorithm>

#include "workspace/export3/dependency_list.h"
#include "workspace/media_rows.h"

namespace tagging_data {

std::size_t UuidHash::operator()(const Uuid& uuid) const noexcept { return std::hash<Uuid>{}(uuid); }

}  // namespace tagging_data

namespace db {

using tagging_data::EntityHandle;
using tagging_data::EntityRef;
using tagging_data::TagEntity;

namespace {

void sortByStart(std::vector<EntityRef>& refs) {
    std::ranges::stable_sort(refs, [](const EntityRef& a, const EntityRef& b) {
        return a.entity->timeStart < b.entity->timeStart;
    });
}

}  // namespace

EntityHandle TaggingData::addEntity(TagEntity entity) { return entities.insert(std::move(entity)); }

void TaggingData::removeEntities(std::span<const EntityHandle> handles) { entities.remove(handles); }

void TaggingData::removeEntitiesOfTag(const Uuid& tag) {
    std::vector<EntityHandle> matching;
    entities.forEach([&](EntityHandle handle, const TagEntity& entity) {
        if (entity.tag == tag) matching.push_back(handle);
    });
    if (entities.remove(matching) > 0) markChanged();
}

void TaggingData::removeTagFromOrder(const Uuid& tag) { tagging_data::removeUuid(tagOrder, tag); }

void TaggingData::removeLabelEverywhere(const Uuid& label) {
    bool lost = false;
    entities.forEach([&](EntityHandle, TagEntity& entity) { lost |= entity.removeLabel(label); });
    if (lost) markChanged();
}

tagging_data::EntitiesByTag TaggingData::entitiesByTag() {
    tagging_data::EntitiesByTag groups;
    entities.forEach([&](EntityHandle handle, TagEntity& entity) { groups[entity.tag].push_back({handle, &entity}); });
    for (auto& [tag, refs] : groups) sortByStart(refs);
    return groups;
}

std::vector<EntityRef> TaggingData::entitiesByTime(const Optional<Uuid>& tag) {
    std::vector<EntityRef> refs;
    if (!tag) refs.reserve(entities.liveCount());
    entities.forEach([&](EntityHandle handle, TagEntity& entity) {
        if (!tag || entity.tag == *tag) refs.push_back({handle, &entity});
    });
    sortByStart(refs);
    return refs;
}

i32 TaggingData::addComment(const std::string& text) {
    for (const auto& [key, stored] : comments)
        if (stored == text) return key;
    // Keys are ascending: the first key that differs from its position marks the lowest gap.
    i32 candidate = 0;
    for (const auto& [key, stored] : comments) {
        if (key < candidate) continue;
        if (key != candidate) break;
        ++candidate;
    }
    comments.emplace(candidate, text);
    return candidate;
}

bool TaggingData::findComment(i32 commentId, std::string& out) const {
    const auto found = comments.find(commentId);
    if (found == comments.end()) return false;
    out = found->second;
    return true;
}

Optional<MediaID> TaggingData::resolveMediaId(Workspace& workspace) {
    if (const auto* cached = std::get_if<Optional<MediaID>>(&mediaIdCache)) return *cached;
    Optional<MediaID> found;
    if (auto id = workspace::mediaIdFromUuid(workspace, MediaUuid{mediaUuid})) found = *id;
    mediaIdCache = found;
    return found;
}

exporter3::AddResult TaggingData::collectDependencies(exporter3::DependencyList& list) const {
    using exporter3::EntityKind;
    const exporter3::AddResult own = list.add(EntityKind::Tagging, uuid);
    if (own != exporter3::AddResult::added) return own;
    entities.forEach([&](EntityHandle, const TagEntity& entity) {
        list.add(EntityKind::Tag, entity.tag);
        for (const Uuid& player : entity.players) list.add(EntityKind::Player, player);
        for (const auto& label : entity.labels) list.add(EntityKind::Label, label.uuid);
        if (entity.team) list.add(EntityKind::Team, *entity.team);
    });
    for (const Uuid& tag : tagOrder) list.add(EntityKind::Tag, tag);
    return own;
}

}  // namespace db
