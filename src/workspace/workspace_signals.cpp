#include "workspace/workspace.h"

void Workspace::emitEntityChange(EntityChange change, const EntityId& id) {
    switch (id.index()) {
        case entity_id_index::CodingBoard: codingBoardsChanged.emit(std::get<entity_id_index::CodingBoard>(id), change); break;
        case entity_id_index::Comment: commentsChanged.emit(std::get<entity_id_index::Comment>(id), change); break;
        case entity_id_index::Kit: tagGroupsChanged.emit(std::get<entity_id_index::Kit>(id), change); break;
        case entity_id_index::Label: labelsChanged.emit(std::get<entity_id_index::Label>(id), change); break;
        case entity_id_index::Match: matchesChanged.emit(std::get<entity_id_index::Match>(id), change); break;
        case entity_id_index::Player: playersChanged.emit(std::get<entity_id_index::Player>(id), change); break;
        case entity_id_index::Report: reportsChanged.emit(std::get<entity_id_index::Report>(id), change); break;
        case entity_id_index::Tagging: taggingsChanged.emit(std::get<entity_id_index::Tagging>(id), change); break;
        case entity_id_index::TagGroup: tagGroupsChanged.emit(std::get<entity_id_index::TagGroup>(id), change); break;
        case entity_id_index::Tag: tagsChanged.emit(std::get<entity_id_index::Tag>(id), change); break;
        case entity_id_index::Team: teamsChanged.emit(std::get<entity_id_index::Team>(id), change); break;
        default: shortcutsChanged.emit(std::get<entity_id_index::Shortcut>(id), change); break;
    }
}
