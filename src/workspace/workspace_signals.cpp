#include "workspace/workspace.h"

void Workspace::emitEntityChange(EntityChange change, const EntityId& id) {
    switch (id.index()) {
        case entity_id_index::CodingBoard: notifyEntityChange(codingBoardsChanged, std::get<entity_id_index::CodingBoard>(id), change); break;
        case entity_id_index::Comment: notifyEntityChange(commentsChanged, std::get<entity_id_index::Comment>(id), change); break;
        case entity_id_index::Kit: notifyEntityChange(tagGroupsChanged, std::get<entity_id_index::Kit>(id), change); break;
        case entity_id_index::Label: notifyEntityChange(labelsChanged, std::get<entity_id_index::Label>(id), change); break;
        case entity_id_index::Match: notifyEntityChange(matchesChanged, std::get<entity_id_index::Match>(id), change); break;
        case entity_id_index::Player: notifyEntityChange(playersChanged, std::get<entity_id_index::Player>(id), change); break;
        case entity_id_index::Report: notifyEntityChange(reportsChanged, std::get<entity_id_index::Report>(id), change); break;
        case entity_id_index::Tagging: notifyEntityChange(taggingsChanged, std::get<entity_id_index::Tagging>(id), change); break;
        case entity_id_index::TagGroup: notifyEntityChange(tagGroupsChanged, std::get<entity_id_index::TagGroup>(id), change); break;
        case entity_id_index::Tag: notifyEntityChange(tagsChanged, std::get<entity_id_index::Tag>(id), change); break;
        case entity_id_index::Team: notifyEntityChange(teamsChanged, std::get<entity_id_index::Team>(id), change); break;
        default: notifyEntityChange(shortcutsChanged, std::get<entity_id_index::Shortcut>(id), change); break;
    }
}

std::size_t Workspace::beginEntitySignalHold() {
    ++entitySignalHoldDepth_;
    return heldEntitySignals_.size();
}

void Workspace::endEntitySignalHold(std::size_t mark, bool keep) {
    if (entitySignalHoldDepth_ > 0) --entitySignalHoldDepth_;
    if (!keep && mark < heldEntitySignals_.size()) {
        heldEntitySignals_.erase(heldEntitySignals_.begin() + static_cast<std::ptrdiff_t>(mark), heldEntitySignals_.end());
    }
    if (entitySignalHoldDepth_ > 0) return;
    // Listeners may save again (and hold again) while these go out.
    std::vector<Func<void()>> held = std::move(heldEntitySignals_);
    heldEntitySignals_.clear();
    for (Func<void()>& emit : held) emit();
}
