#pragma once
// The names of entities as the screens show them, looked up by typed uuid. Records that show a
// bound entity's name (a board button without a text of its own) ask through this interface, so
// the workspace library needs no cache of its own; the program's entity cache implements it.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "workspace/export3/entity_uuid.h"

namespace workspace {

class EntityNameLookup {
public:
    virtual ~EntityNameLookup() = default;
    // The entity's name; empty when the entity is unknown or has no name.
    virtual Optional<std::string> entityName(const exporter3::EntityUuid& entity) = 0;
    // The text of a localisation key in the program's language.
    virtual std::string translate(std::string_view key) = 0;
};

}  // namespace workspace
