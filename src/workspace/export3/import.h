#pragma once
// Saves the chosen entities of a read export file, with everything they refer to, into a
// workspace. Rows are matched by uuid: an existing one is kept, or with overwrite replaced in
// place under its row id. The whole import is one atomic step: a failure saves nothing.

#include <string>
#include <vector>

#include "util/expected.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/export3/entity_uuid.h"

class Workspace;

namespace db {
class TaggingData;
}

namespace exporter3 {

struct Selection;

struct ImportRequest {
    const Selection* selection = nullptr;
    std::vector<EntityUuid> chosen;
    Workspace* workspace = nullptr;
    bool overwrite = false;
    // When set, taggings go to it instead of the taggings table.
    Func<void(db::TaggingData&)> taggingHandler;
};

// 'Failed to save "{}" with UUID {}'.
std::string saveFailure(std::string_view displayName, const Uuid& uuid);

// True when an entity already present was kept because overwrite was off.
Expected<bool> importDocument(ImportRequest& request);

}  // namespace exporter3
