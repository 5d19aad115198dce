// The item records of an entity list, read from its entity cache, the default item provider and
// the id filter.

#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/entity_list_private.h"
#include "util/str/string_util.h"
#include "workspace/coding_boards.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

// The shortcut uuid from the cached record of the kinds that carry one; nil for the others and
// for a missing row. Reading it from the record keeps a refresh from reading the rows again.
template <class Record>
Uuid entityListShortcutOf(EntityCache& cache, const EntityId& id) {
    const Record* record = cache.lookupAs<Record>(id);
    return record ? record->shortcut_uuid : Uuid{};
}

Uuid entityListShortcutUuid(EntityCache& cache, const EntityId& id) {
    using exporter3::EntityKind;
    switch (entityIdKind(id)) {
        case EntityKind::Kit:
        case EntityKind::TagGroup: return entityListShortcutOf<db::TagGroupData>(cache, id);
        case EntityKind::Label: return entityListShortcutOf<db::LabelData>(cache, id);
        case EntityKind::Player: return entityListShortcutOf<db::PlayerData>(cache, id);
        case EntityKind::Tag: return entityListShortcutOf<db::TagData>(cache, id);
        case EntityKind::Team: return entityListShortcutOf<db::TeamData>(cache, id);
        default: return {};
    }
}

template <std::size_t Index, class Id>
std::vector<EntityId> entityListIdsAs(const std::vector<Id>& rows) {
    std::vector<EntityId> ids;
    ids.reserve(rows.size());
    for (const Id& row : rows) ids.emplace_back(std::in_place_index<Index>, row);
    return ids;
}

}  // namespace

std::vector<EntityId> EntityList::listIdsOfKind(Workspace& workspace, exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    namespace index = entity_id_index;
    switch (kind) {
        case EntityKind::CodingBoard:
            return entityListIdsAs<index::CodingBoard>(workspace::codingBoardListIds(workspace));
        case EntityKind::Comment: return entityListIdsAs<index::Comment>(workspace::commentListIds(workspace));
        case EntityKind::Kit:
            return entityListIdsAs<index::Kit>(workspace::tagGroupListIds(workspace, TagGroupVariant::kit));
        case EntityKind::Label: return entityListIdsAs<index::Label>(workspace::labelListIds(workspace));
        case EntityKind::Match: return entityListIdsAs<index::Match>(workspace::matchListIds(workspace));
        case EntityKind::Player: return entityListIdsAs<index::Player>(workspace::playerListIds(workspace));
        case EntityKind::Report: return entityListIdsAs<index::Report>(workspace::reportListIds(workspace));
        case EntityKind::TagGroup:
            return entityListIdsAs<index::TagGroup>(workspace::tagGroupListIds(workspace, TagGroupVariant::normal));
        case EntityKind::Tag: return entityListIdsAs<index::Tag>(workspace::tagListIds(workspace));
        case EntityKind::Tagging: return entityListIdsAs<index::Tagging>(workspace::taggingListIds(workspace, false));
        case EntityKind::Team: return entityListIdsAs<index::Team>(workspace::teamListIds(workspace));
        case EntityKind::Shortcut: return entityListIdsAs<index::Shortcut>(workspace::shortcutListIds(workspace));
    }
    return {};
}

EntityList::Params& EntityList::Params::setKind(exporter3::EntityKind value) {
    kind = value;
    itemProvider = [value](Workspace& ws) { return EntityList::listIdsOfKind(ws, value); };
    return *this;
}

EntityList::ItemRecord EntityList::P::makeItem(const EntityId& id) {
    ItemRecord record;
    record.id = id;
    record.name = entityCache->name(id);
    record.color = entityCache->color(id);
    record.icon = entityCache->icon(id);
    record.shortcutText = entityCache->shortcutTextOfUuid(entityListShortcutUuid(*entityCache, id));
    return record;
}

void EntityList::P::placeItem(const EntityId& id) {
    const u64 generation = ++generationCounter;
    ItemRecord record = makeItem(id);
    auto freeSlot = std::find_if(itemRecords.begin(), itemRecords.end(), [](const ItemSlot& s) { return !s.live; });
    if (freeSlot != itemRecords.end()) {
        freeSlot->record = std::move(record);
        freeSlot->generation = generation;
        freeSlot->live = true;
    } else {
        itemRecords.push_back(ItemSlot{std::move(record), generation, true});
    }
    ++liveCount;
}

void EntityList::P::setIdFilter(std::vector<EntityId> ids) {
    params.idFilter = std::move(ids);
    rebuildView();
}

std::unordered_map<EntityId, std::string> EntityList::P::sortNames(const std::vector<EntityId>& ids) {
    std::unordered_map<EntityId, std::string> names;
    names.reserve(ids.size());
    for (const EntityId& id : ids) {
        const Optional<std::string> name = entityCache->name(id);
        names.emplace(id, name ? str::trim(*name) : std::string());
    }
    return names;
}

Shared<Texture> EntityList::P::pictureOf(const EntityId& id) {
    if (!entityCache) return nullptr;
    const exporter3::EntityKind kind = entityIdKind(id);
    if (kind != exporter3::EntityKind::Player && kind != exporter3::EntityKind::Team) return nullptr;
    // Remembered per list: a player without a picture would otherwise be read at every rebuild.
    // A save of the player or team drops the entry.
    if (auto known = pictures.find(id); known != pictures.end()) return known->second;
    Shared<Texture> picture;
    if (const Optional<exporter3::EntityUuid> uuid = entityCache->uuidOf(id)) {
        if (Optional<Shared<Texture>> stored = entityCache->avatar(*uuid)) picture = *stored;
    }
    pictures.emplace(id, picture);
    return picture;
}
