#pragma once
// Stand-ins for the entity row accessors until the entity subsystems land: only the statements
// that the workspace core's check, removal, clean-up and opening run on other tables.

#include <string>
#include <string_view>
#include <vector>

#include "util/co/task.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace workspace {

// "DELETE FROM media_thumbs WHERE media_id=?".
void thumbnailRemove(Workspace& workspace, MediaID id);



}  // namespace workspace
