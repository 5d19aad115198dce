#pragma once
// The entity names of the workspace's own tables behind the name lookup that records and
// documents use to show references (labels on tagged events, buttons of coding boards), for code
// that has the workspace but no entity cache; the cache implements the same interface.

#include "workspace/entity_name_lookup.h"

class Workspace;

namespace workspace {

class WorkspaceEntityLookup final : public EntityNameLookup {
public:
    explicit WorkspaceEntityLookup(Workspace& workspace) : workspace_(workspace) {}
    // Reads the name column of the kind's table; kinds without one (matches, comments) find nothing.
    Optional<std::string> entityName(const exporter3::EntityUuid& entity) override;
    // Through the workspace's host.
    std::string translate(std::string_view key) override;

private:
    Workspace& workspace_;
};

}  // namespace workspace
