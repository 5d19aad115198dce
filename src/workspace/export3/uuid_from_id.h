#pragma once
// The typed uuid of a typed row id, looked up in the workspace: what older documents stored as
// row ids is named by uuid everywhere now. A kit comes back as a tag group (the record itself
// declares the kit kind when an export collects it); matches, reports and shortcuts never travel
// by id and give none, as does an id without a row. Runs on the workspace's thread.

#include "util/optional.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/entity_uuid.h"

class Workspace;

namespace exporter3 {

Optional<EntityUuid> uuidFromId(Workspace& workspace, const EntityId& id);

}  // namespace exporter3
