#pragma once
// Turns the row ids that documents of older versions stored into the uuids that name entities
// now. Readers of such documents take one from their caller, who knows which workspace (or
// which id remapping of an import) the ids belong to.

#include "util/optional.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/entity_uuid.h"

namespace exporter3 {

class UuidResolver {
public:
    virtual ~UuidResolver() = default;
    virtual Optional<EntityUuid> resolve(const EntityId& id) const = 0;
};

}  // namespace exporter3
