#include "categories/coding_board/button_bindings.h"

#include "cards/entity_list/entity_cache.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tags.h"

namespace categories::coding_board {

namespace {

Vec3f colorOf(const workspace::ColorRgb& color) { return {color[0], color[1], color[2]}; }

}  // namespace

exporter3::EntityKind bindingEntityKind(BindingKind kind) {
    switch (kind) {
        case BindingKind::tag: return exporter3::EntityKind::Tag;
        case BindingKind::player: return exporter3::EntityKind::Player;
        case BindingKind::label: return exporter3::EntityKind::Label;
        case BindingKind::team: return exporter3::EntityKind::Team;
    }
    return exporter3::EntityKind::Tag;
}

Uuid& boundUuid(db::CodingBoardObject& button, BindingKind kind) {
    switch (kind) {
        case BindingKind::tag: return button.tagUuid;
        case BindingKind::player: return button.playerUuid;
        case BindingKind::label: return button.labelUuid;
        case BindingKind::team: return button.teamUuid;
    }
    return button.tagUuid;
}

std::vector<BindingKind> bindChosenEntity(Workspace& workspace, EntityCache& cache, db::CodingBoardObject& button,
                                          BindingKind kind, const EntityId& chosen) {
    if (kind == BindingKind::team) {
        Optional<exporter3::EntityUuid> team = cache.uuidOf(chosen);
        if (!team || team->kind() != exporter3::EntityKind::Team) return {};
        button.teamUuid = team->uuid();
        return {BindingKind::team};
    }
    Optional<Uuid> uuid = cache.plainUuidOf(chosen);
    if (!uuid) return {};
    boundUuid(button, kind) = *uuid;
    switch (kind) {
        case BindingKind::tag:
            if (db::TagData tag; workspace::tagGet(workspace, std::get<entity_id_index::Tag>(chosen), tag))
                button.backgroundColor = colorOf(tag.color);
            return {BindingKind::tag};
        case BindingKind::label:
            if (db::LabelData label; workspace::labelGet(workspace, std::get<entity_id_index::Label>(chosen), label))
                button.backgroundColor = colorOf(label.color);
            return {BindingKind::label};
        case BindingKind::player:
            if (db::PlayerData player;
                workspace::playerGet(workspace, std::get<entity_id_index::Player>(chosen), player) &&
                !(player.team_uuid == Uuid{})) {
                button.teamUuid = player.team_uuid;
                return {BindingKind::player, BindingKind::team};
            }
            return {BindingKind::player};
        case BindingKind::team: break;
    }
    return {};
}

void removeBinding(db::CodingBoardObject& button, BindingKind kind) { boundUuid(button, kind) = Uuid{}; }

Optional<std::string> bindingCaption(EntityCache& cache, db::CodingBoardObject& button, BindingKind kind) {
    const Uuid& uuid = boundUuid(button, kind);
    if (uuid == Uuid{}) return {};
    Optional<EntityId> id = cache.find(exporter3::EntityUuid(bindingEntityKind(kind), uuid));
    if (!id) return {};
    return cache.name(*id);
}

}  // namespace categories::coding_board
