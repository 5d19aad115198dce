#include "workspace/entity_ids.h"

#include <array>

#include "util/error.h"

using exporter3::EntityKind;

namespace {

// Indexed by the alternative of EntityId.
constexpr std::array<EntityKind, std::variant_size_v<EntityId>> kKindOfAlternative = {
    EntityKind::CodingBoard, EntityKind::Comment, EntityKind::Kit,      EntityKind::Label,
    EntityKind::Match,       EntityKind::Player,  EntityKind::Report,   EntityKind::Tagging,
    EntityKind::TagGroup,    EntityKind::Tag,     EntityKind::Team,     EntityKind::Shortcut,
};

}  // namespace

EntityKind entityIdKind(const EntityId& id) {
    return kKindOfAlternative[id.index()];
}

EntityId entityIdFromKind(EntityKind kind, long rowId) {
    switch (kind) {
        case EntityKind::CodingBoard: return EntityId(std::in_place_index<entity_id_index::CodingBoard>, rowId);
        case EntityKind::Comment: return EntityId(std::in_place_index<entity_id_index::Comment>, rowId);
        case EntityKind::Kit: return EntityId(std::in_place_index<entity_id_index::Kit>, rowId);
        case EntityKind::Label: return EntityId(std::in_place_index<entity_id_index::Label>, rowId);
        case EntityKind::Match: return EntityId(std::in_place_index<entity_id_index::Match>, rowId);
        case EntityKind::Player: return EntityId(std::in_place_index<entity_id_index::Player>, rowId);
        case EntityKind::Report: return EntityId(std::in_place_index<entity_id_index::Report>, rowId);
        case EntityKind::TagGroup: return EntityId(std::in_place_index<entity_id_index::TagGroup>, rowId);
        case EntityKind::Tag: return EntityId(std::in_place_index<entity_id_index::Tag>, rowId);
        case EntityKind::Tagging: return EntityId(std::in_place_index<entity_id_index::Tagging>, rowId);
        case EntityKind::Team: return EntityId(std::in_place_index<entity_id_index::Team>, rowId);
        case EntityKind::Shortcut: return EntityId(std::in_place_index<entity_id_index::Shortcut>, rowId);
    }
    // A number outside the enumeration comes only from a cast of unchecked input.
    throwErrorText("Unknown entity kind {}", static_cast<int>(kind));
}
