#pragma once
// Creating an entity of a kind from its name alone, with the defaults a list's "+" gives it (a
// tag: white, 5 s before and 10 s after); what the lists and the reference lists share.

#include <string_view>

#include "program/entity_kind.h"
#include "util/optional.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace entity_list {

// The new entity's id; empty when the save failed or the kind is made otherwise.
Optional<EntityId> createNamedEntity(Workspace& workspace, exporter3::EntityKind kind, std::string_view name);

}  // namespace entity_list
