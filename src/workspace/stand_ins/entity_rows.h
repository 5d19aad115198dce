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

// Saves a preset: updates the data of the row with the same three keys, else inserts one.
void objectStateSave(Workspace& workspace, std::string_view stateType, std::string_view objectType,
                     std::string_view name, std::string_view data);


}  // namespace workspace
