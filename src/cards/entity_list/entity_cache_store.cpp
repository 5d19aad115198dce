#include "cards/entity_list/entity_cache_store.h"

#include "cards/entity_list/entity_cache_texts.h"
#include "workspace/workspace.h"

namespace {

// How a store reads a row of its kind. Every reader fills a fresh record, so a failed or throwing
// read never leaves a half-written record behind.
bool readStoreRow(Workspace& ws, CodingBoardID id, db::CodingBoardData& out) {
    return workspace::codingBoardGet(ws, id, out);
}
bool readStoreRow(Workspace& ws, CommentID id, db::CommentData& out) { return workspace::commentGet(ws, id, out); }
bool readStoreRow(Workspace& ws, LabelID id, db::LabelData& out) { return workspace::labelGet(ws, id, out); }
bool readStoreRow(Workspace& ws, MatchID id, db::MatchData& out) { return workspace::matchGet(ws, id, out); }
bool readStoreRow(Workspace& ws, PlayerID id, db::PlayerData& out) { return workspace::playerGet(ws, id, out); }
bool readStoreRow(Workspace& ws, TagID id, db::TagData& out) { return workspace::tagGet(ws, id, out); }
bool readStoreRow(Workspace& ws, TagGroupID id, db::TagGroupData& out) { return workspace::tagGroupGet(ws, id, out); }
bool readStoreRow(Workspace& ws, TeamID id, db::TeamData& out) { return workspace::teamGet(ws, id, out); }
bool readStoreRow(Workspace& ws, ShortcutID id, db::ShortcutData& out) { return workspace::shortcutGet(ws, id, out); }
bool readStoreRow(Workspace& ws, ReportID id, db::ReportData& out) {
    Expected<db::ReportData, db::LookupError> read = workspace::reportGet(ws, id);
    if (!read) return false;
    out = std::move(*read);
    return true;
}
bool readStoreRow(Workspace& ws, TaggingID id, db::TaggingData& out) {
    workspace::TaggingRead read = workspace::taggingGet(ws, id);
    if (!read) return false;
    out = std::move(*read);
    return true;
}

template <class Record>
std::string storeDisplayText(Workspace&, const Record& record) {
    return record.name;
}
std::string storeDisplayText(Workspace&, const db::CommentData& record) { return record.text; }
std::string storeDisplayText(Workspace& ws, const db::TaggingData& record) {
    return entity_cache_texts::taggingText(ws, record);
}

}  // namespace

template <class Id>
EntityCache::Store<Id>::Store(Workspace& workspace, Signal<Id, EntityChange>& changes) : workspace_(&workspace) {
    changes.subscribe(watchers, [this](const Id& id, const EntityChange& change) { drop(id, change); });
}

template <class Id>
auto EntityCache::Store<Id>::load(Id id) -> const Record* {
    Record fresh;
    if (!readStoreRow(*workspace_, id, fresh)) return nullptr;
    std::string text = storeDisplayText(*workspace_, fresh);
    // Assigning into a held record keeps the object in place for earlier references.
    auto [it, inserted] = records_.try_emplace(id);
    it->second = std::move(fresh);
    names_.insert_or_assign(id, std::move(text));
    return &it->second;
}

template <class Id>
auto EntityCache::Store<Id>::get(Id id) -> const Record* {
    if (auto it = records_.find(id); it != records_.end()) return &it->second;
    return load(id);
}

template <class Id>
Optional<std::string> EntityCache::Store<Id>::name(Id id) {
    if (auto it = names_.find(id); it != names_.end()) return it->second;
    if (!load(id)) return {};
    return names_.at(id);
}

template <class Id>
Optional<Uuid> EntityCache::Store<Id>::uuid(Id id) {
    if constexpr (requires(const Record& r) { r.uuid; }) {
        const Record* record = get(id);
        if (!record) return {};
        return record->uuid;
    } else {
        return {};
    }
}

template <class Id>
void EntityCache::Store<Id>::drop(Id id, EntityChange change) {
    if (change != EntityChange::changed && change != EntityChange::removed) return;
    records_.erase(id);
    names_.erase(id);
}

template class EntityCache::Store<CodingBoardID>;
template class EntityCache::Store<CommentID>;
template class EntityCache::Store<LabelID>;
template class EntityCache::Store<MatchID>;
template class EntityCache::Store<PlayerID>;
template class EntityCache::Store<TagID>;
template class EntityCache::Store<TagGroupID>;
template class EntityCache::Store<TeamID>;
template class EntityCache::Store<ReportID>;
template class EntityCache::Store<TaggingID>;
template class EntityCache::Store<ShortcutID>;
