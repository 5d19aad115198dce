#pragma once
// Finding an entity's display name by kind and uuid, for code that shows references (labels on
// tagged events, buttons of coding boards). The workspace's accessors implement it on the
// database (WorkspaceEntityLookup); the entity cache implements it later on its records.

#include <string>

#include "program/entity_kind.h"
#include "util/optional.h"
#include "util/uuid.h"

class Workspace;

namespace workspace {

class EntityLookup {
public:
    virtual ~EntityLookup() = default;
    // None when there is no entity of that kind with that uuid.
    virtual Optional<std::string> findName(exporter3::EntityKind kind, const Uuid& uuid) const = 0;
};

// Reads the name column of the kind's table; kinds without one (matches, comments) find nothing.
class WorkspaceEntityLookup final : public EntityLookup {
public:
    explicit WorkspaceEntityLookup(Workspace& workspace) : workspace_(workspace) {}
    Optional<std::string> findName(exporter3::EntityKind kind, const Uuid& uuid) const override;

private:
    Workspace& workspace_;
};

}  // namespace workspace
