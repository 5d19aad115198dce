// Texts of records that name other entities by uuid, answered through the entity cache.

#include <fmt/format.h>

#include "cards/entity_list/entity_cache.h"
#include "workspace/coding_boards.h"
#include "workspace/host.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace {

Optional<std::string> nameByUuid(EntityCache& cache, exporter3::EntityKind kind, const Uuid& uuid) {
    Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, uuid));
    if (!id) return {};
    return cache.name(*id);
}

}  // namespace

std::string db::CodingBoardObject::displayName(EntityCache& cache) const {
    if (!name.empty()) return name;
    const std::pair<const Uuid*, exporter3::EntityKind> bindings[] = {
        {&tagUuid, exporter3::EntityKind::Tag},
        {&labelUuid, exporter3::EntityKind::Label},
        {&playerUuid, exporter3::EntityKind::Player},
        {&teamUuid, exporter3::EntityKind::Team},
    };
    for (const auto& [uuid, kind] : bindings) {
        if (uuid->isNull()) continue;
        // Only the first binding names the button, found or not.
        if (Optional<std::string> found = nameByUuid(cache, kind, *uuid)) return *found;
        break;
    }
    return cache.workspace().host().translate("UNNAMED");
}

Optional<std::string> formatTagLabel(const tagging_data::LabelRef& label, EntityCache& cache, bool highlight) {
    if (label.uuid.isNull()) return {};
    Optional<std::string> name = nameByUuid(cache, exporter3::EntityKind::Label, label.uuid);
    if (!name) return {};
    if (label.metadata.empty()) return name;
    if (highlight) return fmt::format("{}: \u00a7#FFE000;{}\u00a7#FFFFFF;", *name, label.metadata);
    return fmt::format("{}: {}", *name, label.metadata);
}
