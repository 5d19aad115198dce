#include "workspace/export3/uuid_from_id.h"

#include "workspace/coding_boards.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace exporter3 {

namespace {

Optional<EntityUuid> tagged(EntityKind kind, const Expected<Uuid, db::LookupError>& uuid) {
    if (!uuid) return std::nullopt;
    return EntityUuid::tryMake(kind, *uuid);
}

}  // namespace

Optional<EntityUuid> uuidFromId(Workspace& workspace, const EntityId& id) {
    switch (id.index()) {
        case entity_id_index::CodingBoard:
            return tagged(EntityKind::CodingBoard,
                          workspace::codingBoardUuidFromId(workspace, std::get<entity_id_index::CodingBoard>(id)));
        case entity_id_index::Comment:
            return tagged(EntityKind::Comment, workspace::commentUuidFromId(workspace, std::get<entity_id_index::Comment>(id)));
        case entity_id_index::Kit:
            return tagged(EntityKind::TagGroup, workspace::tagGroupUuidFromId(workspace, std::get<entity_id_index::Kit>(id)));
        case entity_id_index::Label:
            return tagged(EntityKind::Label, workspace::labelUuidFromId(workspace, std::get<entity_id_index::Label>(id)));
        case entity_id_index::Player:
            return tagged(EntityKind::Player, workspace::playerUuidFromId(workspace, std::get<entity_id_index::Player>(id)));
        case entity_id_index::TagGroup:
            return tagged(EntityKind::TagGroup,
                          workspace::tagGroupUuidFromId(workspace, std::get<entity_id_index::TagGroup>(id)));
        case entity_id_index::Tag:
            return tagged(EntityKind::Tag, workspace::tagUuidFromId(workspace, std::get<entity_id_index::Tag>(id)));
        case entity_id_index::Tagging:
            return tagged(EntityKind::Tagging, workspace::taggingUuidFromId(workspace, std::get<entity_id_index::Tagging>(id)));
        case entity_id_index::Team:
            return tagged(EntityKind::Team, workspace::teamUuidFromId(workspace, std::get<entity_id_index::Team>(id)));
        // Matches, reports and shortcuts never travel by id.
        default: return std::nullopt;
    }
}

}  // namespace exporter3
