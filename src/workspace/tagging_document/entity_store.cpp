#include "workspace/tagging_document/entity_store.h"

namespace tagging_data {

EntityHandle EntityStore::insert(TagEntity entity) {
    const u64 generation = ++lastGeneration_;
    std::size_t index = firstHoleHint_;
    while (index < slots_.size() && slots_[index].entity) ++index;
    if (index == slots_.size()) slots_.emplace_back();
    slots_[index].entity.emplace(std::move(entity));
    slots_[index].generation = generation;
    firstHoleHint_ = index + 1;
    ++liveCount_;
    return {static_cast<u32>(index), generation};
}

std::size_t EntityStore::remove(std::span<const EntityHandle> handles) {
    std::size_t removed = 0;
    for (const EntityHandle& handle : handles) {
        if (!isValid(handle)) continue;
        slots_[handle.index].entity.reset();
        if (handle.index < firstHoleHint_) firstHoleHint_ = handle.index;
        ++removed;
    }
    while (!slots_.empty() && !slots_.back().entity) slots_.pop_back();
    if (firstHoleHint_ > slots_.size()) firstHoleHint_ = slots_.size();
    liveCount_ -= static_cast<u32>(removed);
    return removed;
}

void EntityStore::clear() {
    slots_.clear();
    liveCount_ = 0;
    lastGeneration_ = 0;
    firstHoleHint_ = 0;
}

bool EntityStore::isValid(EntityHandle handle) const {
    return handle.index < slots_.size() && slots_[handle.index].entity &&
           slots_[handle.index].generation == handle.generation;
}

TagEntity* EntityStore::find(EntityHandle handle) {
    return isValid(handle) ? &*slots_[handle.index].entity : nullptr;
}

const TagEntity* EntityStore::find(EntityHandle handle) const {
    return isValid(handle) ? &*slots_[handle.index].entity : nullptr;
}

}  // namespace tagging_data
