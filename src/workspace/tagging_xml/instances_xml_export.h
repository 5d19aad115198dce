#pragma once
// The instances XML of a tagging: every event, or the selected ones, with the names of their
// tag, team, players, labels and comment, and one colour row per tag.

#include <span>
#include <string>

#include "workspace/tagging_document/entity_store.h"

class Workspace;

namespace db {
class TaggingData;
}

namespace tagging_xml {

// Changes nothing. An empty selection writes every event; events whose tag the workspace does not
// know are left out, and the ID of each instance stays its position among all events by start.
std::string exportInstancesXml(Workspace& workspace, const db::TaggingData& tagging,
                               std::span<const tagging_data::EntityHandle> selection);

}  // namespace tagging_xml
