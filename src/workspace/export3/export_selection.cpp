#include "workspace/export3/entity_source.h"
#include "workspace/export3/export_reader.h"
#include "workspace/export3/uuid_from_id.h"

namespace exporter3 {

void Selection::addWithDependencies(Workspace& workspace, std::span<const EntityId> ids) {
    uuids.clear();
    EntitySource source({}, nullptr, &workspace);
    DependencyList list;
    for (const EntityId& id : ids) {
        Optional<EntityUuid> uuid = uuidFromId(workspace, id);
        if (!uuid || !loadEntity(workspace, *uuid)) continue;
        uuids.push_back(uuid->uuid());
        collectWithDependencies(source, list, *uuid);
    }
    records = source.resolveAll(list.entries());
}

std::vector<const EntityData*> requiredBy(std::span<const EntityData> records, const EntityUuid& uuid) {
    std::vector<const EntityData*> referrers;
    for (const EntityData& record : records) {
        Optional<EntityUuid> own = record.entityUuid();
        // By uuid alone: a kit record names itself a tag group but declares itself a kit.
        if (own && own->uuid() == uuid.uuid()) continue;
        if (record.dependencies().contains(uuid)) referrers.push_back(&record);
    }
    return referrers;
}

}  // namespace exporter3
