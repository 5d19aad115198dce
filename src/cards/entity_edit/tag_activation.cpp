#include "cards/entity_edit/tag_activation.h"

#include "workspace/labels.h"
#include "workspace/tags.h"

namespace entity_edit {

std::vector<EntityId> entriesFromUuids(Workspace& workspace, const std::vector<Uuid>& tags,
                                       const std::vector<Uuid>& labels) {
    std::vector<EntityId> entries;
    for (const Uuid& uuid : tags) {
        auto id = workspace::tagIdFromUuid(workspace, uuid);
        if (id) entries.emplace_back(std::in_place_index<entity_id_index::Tag>, *id);
    }
    for (const Uuid& uuid : labels) {
        auto id = workspace::labelIdFromUuid(workspace, uuid);
        if (id) entries.emplace_back(std::in_place_index<entity_id_index::Label>, *id);
    }
    return entries;
}

ActivationUuids uuidsFromEntries(Workspace& workspace, const std::vector<EntityId>& entries) {
    ActivationUuids result;
    for (const EntityId& entry : entries) {
        if (entry.index() == entity_id_index::Tag) {
            auto uuid = workspace::tagUuidFromId(workspace, std::get<entity_id_index::Tag>(entry));
            if (uuid) result.tags.push_back(*uuid);
        } else if (entry.index() == entity_id_index::Label) {
            auto uuid = workspace::labelUuidFromId(workspace, std::get<entity_id_index::Label>(entry));
            if (uuid) result.labels.push_back(*uuid);
        }
    }
    return result;
}

}  // namespace entity_edit
