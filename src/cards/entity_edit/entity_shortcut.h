#pragma once
// A key stroke given to an entity: stored in the shortcuts table (an existing shortcut of the
// entity keeps its row and uuid and is overwritten) and named in the entity's own row; removed
// again from both.

#include <string_view>

#include "cards/entity_edit/entity_record.h"

namespace entity_edit {

struct CapturedStroke {
    // The key's name as the keyboard names it; empty for keys without a name.
    std::string_view keyName;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// False, with nothing written, when the key has no name or the kind owns no shortcut: the
// capture then goes on.
bool storeEntityShortcut(Workspace& workspace, const EntityId& id, EntityRecord& record, const CapturedStroke& stroke);

// Deletes the entity's shortcut row and clears the uuid in its row; false when it had none.
bool removeEntityShortcut(Workspace& workspace, EntityRecord& record);

}  // namespace entity_edit
