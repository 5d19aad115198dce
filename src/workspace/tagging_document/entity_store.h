#pragma once
// The tagged events of a document in slots with generations: a handle (slot, generation) stays
// valid while its event lives, and a removed event's slot is reused by the next insertion with a
// generation that was never handed out before, so old handles cannot name the newcomer.

#include <optional>
#include <span>
#include <vector>

#include "util/types.h"
#include "workspace/tagging_document/tagging_types.h"

namespace tagging_data {

struct EntityHandle {
    u32 index = 0;
    u64 generation = 0;

    friend bool operator==(const EntityHandle&, const EntityHandle&) = default;
};

// A live event with its handle; valid until the store changes.
struct EntityRef {
    EntityHandle handle;
    TagEntity* entity = nullptr;
};

struct EntitySlot {
    std::optional<TagEntity> entity;
    u64 generation = 0;

    friend bool operator==(const EntitySlot&, const EntitySlot&) = default;
};

class EntityStore {
public:
    // Next generation, lowest free slot.
    EntityHandle insert(TagEntity entity);
    // Removes the events of the handles that are still valid, then trims trailing holes.
    // Returns the number removed.
    std::size_t remove(std::span<const EntityHandle> handles);
    void clear();

    bool isValid(EntityHandle handle) const;
    TagEntity* find(EntityHandle handle);
    const TagEntity* find(EntityHandle handle) const;

    const std::vector<EntitySlot>& slots() const { return slots_; }
    u32 liveCount() const { return liveCount_; }
    u64 lastGeneration() const { return lastGeneration_; }

    // Calls f(handle, entity) for every live event in slot order.
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].entity) f(EntityHandle{static_cast<u32>(i), slots_[i].generation}, *slots_[i].entity);
    }
    template <class F>
    void forEach(F&& f) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].entity) f(EntityHandle{static_cast<u32>(i), slots_[i].generation}, *slots_[i].entity);
    }

    friend bool operator==(const EntityStore& a, const EntityStore& b) {
        return a.slots_ == b.slots_ && a.liveCount_ == b.liveCount_ && a.lastGeneration_ == b.lastGeneration_;
    }

private:
    std::vector<EntitySlot> slots_;
    u32 liveCount_ = 0;
    u64 lastGeneration_ = 0;
    // Every slot below this index is engaged: insertion scans from here, so filling a store
    // stays linear.
    std::size_t firstHoleHint_ = 0;
};

}  // namespace tagging_data
