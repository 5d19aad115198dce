#pragma once
// The tag card's activation and deactivation lists: the tag record keeps uuids in the order they
// were put, the lists on screen hold row ids. Rows that no longer exist are left out both ways.

#include <vector>

#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace entity_edit {

struct ActivationUuids {
    std::vector<Uuid> tags;
    std::vector<Uuid> labels;
};

// Tag entries first, then label entries, each in stored order.
std::vector<EntityId> entriesFromUuids(Workspace& workspace, const std::vector<Uuid>& tags,
                                       const std::vector<Uuid>& labels);

// Tag and label entries in list order; other kinds are ignored.
ActivationUuids uuidsFromEntries(Workspace& workspace, const std::vector<EntityId>& entries);

}  // namespace entity_edit
