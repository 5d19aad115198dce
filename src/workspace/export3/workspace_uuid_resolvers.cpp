#include "workspace/export3/workspace_uuid_resolvers.h"

#include "workspace/export3/uuid_from_id.h"

namespace exporter3 {

namespace {

// The mapped id of the same kind, or none when the map has no entry.
template <std::size_t Index>
Optional<EntityId> remapped(const IdMap& map, const EntityId& id) {
    const auto found = map.find(std::get<Index>(id).value);
    if (found == map.end()) return std::nullopt;
    return EntityId(std::in_place_index<Index>, static_cast<long>(found->second));
}

}  // namespace

Optional<EntityUuid> WorkspaceUuidResolver::resolve(const EntityId& id) const { return uuidFromId(workspace_, id); }

Optional<EntityUuid> RemappedUuidResolver::resolve(const EntityId& id) const {
    Optional<EntityId> mapped;
    switch (id.index()) {
        case entity_id_index::Tag: mapped = remapped<entity_id_index::Tag>(*tags_, id); break;
        case entity_id_index::Player: mapped = remapped<entity_id_index::Player>(*players_, id); break;
        case entity_id_index::Label: mapped = remapped<entity_id_index::Label>(*labels_, id); break;
        case entity_id_index::Team: mapped = remapped<entity_id_index::Team>(*teams_, id); break;
        default: break;
    }
    if (!mapped) return std::nullopt;
    return uuidFromId(workspace_, *mapped);
}

}  // namespace exporter3
