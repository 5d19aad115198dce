#include "cards/entity_edit/tag_group_entries.h"

#include <algorithm>

#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace entity_edit {

namespace {

template <class Lookup>
Optional<Uuid> memberUuidFrom(Lookup lookup) {
    auto uuid = lookup();
    if (!uuid) return {};
    return *uuid;
}

Optional<TagGroupEntryType> memberEntryType(const EntityId& id) {
    switch (id.index()) {
        case entity_id_index::Tag: return TagGroupEntryType::tag;
        case entity_id_index::Player: return TagGroupEntryType::player;
        case entity_id_index::Team: return TagGroupEntryType::team;
        case entity_id_index::Label: return TagGroupEntryType::label;
        default: return {};
    }
}

}  // namespace

std::vector<EntityId> tagGroupEntryIds(Workspace& workspace, const db::TagGroupData& group) {
    std::vector<EntityId> ids;
    for (const db::TagGroupEntry& entry : group.entries) {
        if (Optional<EntityId> id = workspace::tagGroupEntryResolveId(workspace, entry)) ids.push_back(*id);
    }
    return ids;
}

Optional<Uuid> memberUuidOf(Workspace& workspace, const EntityId& id) {
    namespace idx = entity_id_index;
    switch (id.index()) {
        case idx::Tag:
            return memberUuidFrom([&] { return workspace::tagUuidFromId(workspace, std::get<idx::Tag>(id)); });
        case idx::Player:
            return memberUuidFrom([&] { return workspace::playerUuidFromId(workspace, std::get<idx::Player>(id)); });
        case idx::Team:
            return memberUuidFrom([&] { return workspace::teamUuidFromId(workspace, std::get<idx::Team>(id)); });
        case idx::Label:
            return memberUuidFrom([&] { return workspace::labelUuidFromId(workspace, std::get<idx::Label>(id)); });
        default: return {};
    }
}

bool tagGroupAddMember(Workspace& workspace, db::TagGroupData& group, const EntityId& id) {
    Optional<TagGroupEntryType> type = memberEntryType(id);
    if (!type) return false;
    Optional<Uuid> uuid = memberUuidOf(workspace, id);
    if (!uuid) return false;
    const bool present = std::any_of(group.entries.begin(), group.entries.end(),
                                     [&](const db::TagGroupEntry& entry) { return entry.uuid == *uuid; });
    if (present) return false;
    group.entries.push_back({*type, *uuid});
    return true;
}

bool tagGroupRemoveMember(Workspace& workspace, db::TagGroupData& group, const EntityId& id) {
    Optional<Uuid> uuid = memberUuidOf(workspace, id);
    if (!uuid) return false;
    const std::size_t before = group.entries.size();
    group.removeEntry(*uuid);
    return group.entries.size() != before;
}

}  // namespace entity_edit
