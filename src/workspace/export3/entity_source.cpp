#include "workspace/export3/entity_source.h"

#include "workspace/avatars.h"
#include "workspace/export3/export_reader.h"
#include "workspace/taggings.h"

namespace exporter3 {

const EntityData* EntitySource::find(const EntityUuid& uuid) {
    for (const EntityData& record : records_) {
        Optional<EntityUuid> own = record.entityUuid();
        if (own && own->kind() == uuid.kind() && own->uuid() == uuid.uuid()) {
            slot_.emplace(record);
            return &*slot_;
        }
    }
    if (selection_)
        if (const EntityData* record = selection_->findRecord(uuid.uuid())) {
            slot_.emplace(*record);
            return &*slot_;
        }
    if (workspace_)
        if (Optional<EntityData> loaded = loadEntity(*workspace_, uuid)) {
            slot_.emplace(std::move(*loaded));
            return &*slot_;
        }
    return nullptr;
}

Optional<std::vector<u8>> EntitySource::avatar(const EntityUuid& uuid) const {
    if (uuid.kind() != EntityKind::Player && uuid.kind() != EntityKind::Team) return {};
    if (selection_)
        if (const Avatar* avatar = selection_->findAvatar(uuid.uuid())) return avatar->bytes;
    if (workspace_)
        if (auto stored = workspace::avatarData(*workspace_, uuid); stored && stored->size() != 0)
            return std::vector<u8>(stored->data(), stored->data() + stored->size());
    return {};
}

std::vector<EntityData> EntitySource::resolveAll(const std::vector<EntityUuid>& uuids) {
    std::vector<EntityData> found;
    for (const EntityUuid& uuid : uuids)
        if (const EntityData* record = find(uuid)) found.push_back(*record);
    return found;
}

namespace {

template <class Record>
Optional<EntityData> fromFlag(bool found, Record&& record) {
    if (!found) return {};
    return EntityData(std::forward<Record>(record));
}

}  // namespace

Optional<EntityData> loadEntity(Workspace& workspace, const EntityUuid& entity) {
    const Uuid& uuid = entity.uuid();
    switch (entity.kind()) {
    case EntityKind::CodingBoard: {
        db::CodingBoardData board;
        return fromFlag(workspace::codingBoardGetByUuid(workspace, uuid, board), std::move(board));
    }
    case EntityKind::Kit:
    case EntityKind::TagGroup: {
        db::TagGroupData group;
        return fromFlag(workspace::tagGroupGetByUuid(workspace, uuid, group), std::move(group));
    }
    case EntityKind::Label: {
        db::LabelData label;
        return fromFlag(workspace::labelGetByUuid(workspace, uuid, label), std::move(label));
    }
    case EntityKind::Player: {
        auto player = workspace::playerGetByUuid(workspace, uuid);
        return fromFlag(player.has_value(), player.has_value() ? std::move(*player) : db::PlayerData{});
    }
    case EntityKind::Tag: {
        db::TagData tag;
        return fromFlag(workspace::tagGetByUuid(workspace, uuid, tag), std::move(tag));
    }
    case EntityKind::Tagging: {
        auto tagging = workspace::taggingReadByUuid(workspace, uuid);
        if (!tagging.has_value()) return {};
        return EntityData(std::move(*tagging));
    }
    case EntityKind::Team: {
        Optional<db::TeamData> team = workspace::teamGetByUuid(workspace, uuid);
        if (!team) return {};
        return EntityData(std::move(*team));
    }
    case EntityKind::Shortcut: {
        db::ShortcutData shortcut;
        return fromFlag(workspace::shortcutGetByUuid(workspace, uuid, shortcut), std::move(shortcut));
    }
    default: return {};
    }
}

void collectWithDependencies(EntitySource& source, DependencyList& list, const EntityUuid& uuid) {
    const EntityData* found = source.find(uuid);
    if (!found) return;
    // The slot is overwritten by the recursion below, so take what is needed first.
    DependencyList fresh = found->dependencies();
    const std::vector<EntityUuid> added = list.addNew(fresh.entries());
    for (const EntityUuid& next : added) collectWithDependencies(source, list, next);
}

}  // namespace exporter3
