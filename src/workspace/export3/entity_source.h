#pragma once
// Finds the record of a typed uuid: first among records held in memory, then in a read export
// file, then in a workspace. The builder, the import and the export dialogs resolve through it.
// Single-threaded: `find` hands out a pointer into one slot that the next `find` overwrites.

#include <span>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/export3/entity_data.h"
#include "workspace/export3/entity_uuid.h"

class Workspace;

namespace exporter3 {

struct Selection;

class EntitySource {
public:
    EntitySource(std::span<const EntityData> records, const Selection* selection, Workspace* workspace)
        : records_(records), selection_(selection), workspace_(workspace) {}

    // Valid until the next find on this source.
    const EntityData* find(const EntityUuid& uuid);
    // The stored picture of a player or team, from the read file first.
    Optional<std::vector<u8>> avatar(const EntityUuid& uuid) const;
    // Copies of the records found, in order; those not found are left out.
    std::vector<EntityData> resolveAll(const std::vector<EntityUuid>& uuids);

private:
    std::span<const EntityData> records_;
    const Selection* selection_;
    Workspace* workspace_;
    Optional<EntityData> slot_;
};

// The row of that uuid in the table of its kind (kit and tag group share a table).
Optional<EntityData> loadEntity(Workspace& workspace, const EntityUuid& uuid);

// Adds the entity and, depth first, every entity it refers to that the list does not yet hold.
void collectWithDependencies(EntitySource& source, DependencyList& list, const EntityUuid& uuid);

}  // namespace exporter3
