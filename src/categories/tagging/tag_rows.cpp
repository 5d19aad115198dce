#include "categories/tagging/tag_rows.h"

#include <algorithm>
#include <unordered_set>

namespace categories::tagging {

TagRowsCache::TagRowsCache(db::TaggingData& document, TagIdOf tagIdOf)
    : document_(document), tagIdOf_(std::move(tagIdOf)) {}

void TagRowsCache::checkStamp() {
    const u64 changes = document_.changeCounter;
    const u64 generations = document_.entities.lastGeneration();
    if (changes == stampChanges_ && generations == stampGenerations_) return;
    stampChanges_ = changes;
    stampGenerations_ = generations;
    eventsByTag_.reset();
    rows_.reset();
}

tagging_data::EntitiesByTag& TagRowsCache::eventsByTag() {
    checkStamp();
    if (!eventsByTag_) eventsByTag_ = document_.entitiesByTag();
    return *eventsByTag_;
}

const std::vector<TagID>& TagRowsCache::tagRows() {
    checkStamp();
    if (rows_) return *rows_;
    std::vector<Uuid> order;
    order.reserve(document_.tagOrder.size());
    std::unordered_set<Uuid, tagging_data::UuidHash> seen;
    for (const Uuid& tag : document_.tagOrder) {
        if (seen.insert(tag).second) order.push_back(tag);
    }
    // Tags with events but missing from the order follow in the map's order.
    for (const auto& [tag, events] : eventsByTag()) {
        if (!events.empty() && seen.insert(tag).second) order.push_back(tag);
    }
    std::vector<TagID> rows;
    rows.reserve(order.size());
    for (const Uuid& tag : order) {
        if (Optional<TagID> id = tagIdOf_ ? tagIdOf_(tag) : Optional<TagID>{}) rows.push_back(*id);
    }
    // Neither counter moves: the views stay valid.
    document_.tagOrder = std::move(order);
    rows_ = std::move(rows);
    return *rows_;
}

Optional<u32> TagRowsCache::rowOfTag(TagID tag) {
    const std::vector<TagID>& rows = tagRows();
    auto it = std::find(rows.begin(), rows.end(), tag);
    if (it == rows.end()) return {};
    return static_cast<u32>(it - rows.begin());
}

Optional<TagID> TagRowsCache::tagOfRow(u32 row) {
    const std::vector<TagID>& rows = tagRows();
    if (row >= rows.size()) return {};
    return rows[row];
}

const std::vector<tagging_data::EntityRef>* TagRowsCache::eventsOfTag(const Uuid& tag) {
    tagRows();
    tagging_data::EntitiesByTag& byTag = eventsByTag();
    auto it = byTag.find(tag);
    if (it == byTag.end() || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace categories::tagging
