#include "workspace/export3/dependency_list.h"

namespace exporter3 {

AddResult DependencyList::add(const EntityUuid& entry) {
    if (entry.uuid().isNull()) return AddResult::nilUuid;
    if (!listed_.insert(entry).second) return AddResult::alreadyListed;
    entries_.push_back(entry);
    return AddResult::added;
}

std::vector<EntityUuid> DependencyList::addNew(const std::vector<EntityUuid>& entries) {
    std::vector<EntityUuid> added;
    for (const EntityUuid& entry : entries) {
        if (add(entry) == AddResult::added) added.push_back(entry);
    }
    return added;
}

bool DependencyList::contains(const EntityUuid& entry) const {
    return listed_.contains(entry);
}

}  // namespace exporter3
