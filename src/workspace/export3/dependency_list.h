#pragma once
// The entities an export document carries, in the order they were first named. Every row record
// adds itself and then what it refers to; the list keeps each entity once and no nil uuid.

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "util/types.h"
#include "workspace/export3/entity_uuid.h"

namespace exporter3 {

// What add did. A record goes on to its references only after `added`, which stops the walk at
// entities already listed (and at records without a uuid).
enum class AddResult : u8 { added = 0, nilUuid = 1, alreadyListed = 2 };

class DependencyList {
public:
    AddResult add(const EntityUuid& entry);
    AddResult add(EntityKind kind, const Uuid& uuid) { return add(EntityUuid(kind, uuid)); }

    // Adds each value in order and gives back, in that order, the ones that were added: the
    // entities this call put on the list first.
    std::vector<EntityUuid> addNew(const std::vector<EntityUuid>& entries);

    bool contains(const EntityUuid& entry) const;
    const std::vector<EntityUuid>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    // Hashes of the listed entries, so that exporting thousands of records stays linear.
    struct Hash {
        std::size_t operator()(const EntityUuid& entry) const noexcept {
            return std::hash<Uuid>{}(entry.uuid()) * 31 + static_cast<std::size_t>(entry.kind());
        }
    };
    std::vector<EntityUuid> entries_;
    std::unordered_set<EntityUuid, Hash> listed_;
};

}  // namespace exporter3
