#include "workspace/export3/entity_uuid.h"

#include "util/error.h"

namespace exporter3 {

EntityUuid::EntityUuid(EntityKind kind, const Uuid& uuid) : uuid_(uuid), kind_(kind) {
    if (kind == EntityKind::Match) throwRuntimeError("A match has no entity uuid");
}

Optional<EntityUuid> EntityUuid::tryMake(EntityKind kind, const Uuid& uuid) {
    if (kind == EntityKind::Match) return {};
    return EntityUuid(kind, uuid);
}

}  // namespace exporter3
