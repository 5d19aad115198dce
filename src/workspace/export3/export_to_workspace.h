#pragma once
// Copies chosen entities, with everything they refer to, from one workspace into another by
// way of the JSON form in memory, so the copy follows exactly the rules of a file and its import.

#include <vector>

#include "util/expected.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace exporter3 {

struct WorkspaceExportRequest {
    Workspace* source = nullptr;
    Workspace* target = nullptr;
    std::vector<EntityId> ids;
    bool overwrite = false;
};

// The import's result, or the text of a failed build or read (nothing written then).
Expected<bool> exportToWorkspace(WorkspaceExportRequest request);

}  // namespace exporter3
