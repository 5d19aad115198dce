#pragma once
// The "list3" drag payload of entity list rows: {"list3": {"type": "<kind id field>", "id": row}}
// under the drag type derived from the name "list3". A dropped payload comes from outside the
// list's control, so it is read with the JSON accessors and any other shape is ignored.

#include "util/json/object.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

namespace entity_list {

// Uuid::fromName("list3").
const Uuid& listDragType();
// Replaces the payload's members with the entity's.
void fillListPayload(ojson::Object& payload, const EntityId& id);
// The entity the payload names; none for any other shape, an unknown "type" or a non-number "id".
// A floating "id" is truncated.
Optional<EntityId> readListPayload(const ojson::Object& payload);

}  // namespace entity_list
