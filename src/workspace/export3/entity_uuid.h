#pragma once
// An entity named by its uuid and kind, as the export documents list the entities they carry.
// There is no match kind: matches are known by their row id alone.

#include "program/entity_kind.h"
#include "util/optional.h"
#include "util/uuid.h"

namespace exporter3 {

class EntityUuid {
public:
    // Raises for the match kind, which has no uuid form.
    EntityUuid(EntityKind kind, const Uuid& uuid);
    // Empty for the match kind.
    static Optional<EntityUuid> tryMake(EntityKind kind, const Uuid& uuid);

    EntityKind kind() const { return kind_; }
    const Uuid& uuid() const { return uuid_; }

    // One entity: the same kind and equal uuid bytes (a tag group and a kit of one uuid are two).
    friend bool operator==(const EntityUuid& a, const EntityUuid& b) { return a.kind_ == b.kind_ && a.uuid_ == b.uuid_; }

private:
    Uuid uuid_;
    EntityKind kind_;
};

}  // namespace exporter3
