#include "categories/tagging/entity_event_index.h"

#include "cards/timeline/timeline.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

EntityEventIndex::EntityEventIndex(Timeline& timeline, db::TaggingData& document)
    : timeline_(timeline), document_(document) {}

TimelineEntity* EntityEventIndex::entityFor(tagging_data::EntityHandle handle) {
    if (auto it = entityByHandle_.find(handle); it != entityByHandle_.end() && it->second) return it->second;
    const u64 key = ++keyCounter_;
    TimelineEntity* entity = timeline_.getOrCreateEntity(key);
    handleByKey_.try_emplace(key, handle);
    keyByHandle_.try_emplace(handle, key);
    entityByHandle_.try_emplace(handle, entity);
    return entity;
}

TimelineEntity* EntityEventIndex::entityOf(tagging_data::EntityHandle handle) const {
    auto it = entityByHandle_.find(handle);
    return it == entityByHandle_.end() ? nullptr : it->second;
}

tagging_data::EntityHandle EntityEventIndex::handleOf(u64 ownerKey) const {
    auto it = handleByKey_.find(ownerKey);
    return it == handleByKey_.end() ? InvalidEntityHandle : it->second;
}

void EntityEventIndex::remove(tagging_data::EntityHandle handle) {
    auto key = keyByHandle_.find(handle);
    if (key == keyByHandle_.end()) return;
    handleByKey_.erase(key->second);
    keyByHandle_.erase(key);
    if (auto it = entityByHandle_.find(handle); it != entityByHandle_.end()) {
        document_.markChanged();
        if (it->second) timeline_.removeEntity(it->second);
        entityByHandle_.erase(it);
    }
}

void EntityEventIndex::clear() {
    handleByKey_.clear();
    keyByHandle_.clear();
    entityByHandle_.clear();
}

}  // namespace categories::tagging
