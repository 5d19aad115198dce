#pragma once
// The resolver that knows no row ids: documents read without a workspace (the export form of a
// tagging) drop every legacy reference.

#include "workspace/export3/uuid_resolver.h"

namespace exporter3 {

class NullUuidResolver final : public UuidResolver {
public:
    Optional<EntityUuid> resolve(const EntityId& id) const override;
};

}  // namespace exporter3
