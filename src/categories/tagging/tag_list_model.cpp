#include "categories/tagging/tag_list_model.h"

#include <algorithm>

namespace categories::tagging {

namespace {

// Up to this many instances with one start keep their order through the sort key.
constexpr u32 kTieBreakSlots = 100;
constexpr float kTieBreakStep = 1.0f / 2000.0f;

}  // namespace

std::string_view tagListSortTabName(TagListSortMode mode) {
    switch (mode) {
    case TagListSortMode::byTagType:
        return "by_tag_type";
    case TagListSortMode::byTagGroup:
        return "by_tag_group";
    case TagListSortMode::chronologically:
        return "chronologically";
    }
    return {};
}

TagListRefreshState::Step TagListRefreshState::refresh(bool layoutAlive) {
    if (suspended_) return {};
    Step step;
    step.loadLayout = !layoutAlive;
    step.rebuild = dirty_ ? TagListRebuild::full : TagListRebuild::incremental;
    dirty_ = false;
    return step;
}

bool TagListRefreshState::resume() {
    if (!suspended_) return false;
    suspended_ = false;
    dirty_ = true;
    return true;
}

float chronologicalSortKey(float timeStart, u32 position) {
    return timeStart + static_cast<float>(position % kTieBreakSlots) * kTieBreakStep;
}

std::unordered_map<Uuid, u32, tagging_data::UuidHash> instanceCountsByTag(const db::TaggingData& tagging) {
    std::unordered_map<Uuid, u32, tagging_data::UuidHash> counts;
    tagging.entities.forEach([&](tagging_data::EntityHandle, const tagging_data::TagEntity& entity) { ++counts[entity.tag]; });
    return counts;
}

bool passesTagListFilter(const tagging_data::TagEntity& instance, const TagListFilter& filter) {
    auto any = [](const std::vector<Optional<Uuid>>& entries, auto&& matches) {
        return std::any_of(entries.begin(), entries.end(), [&](const Optional<Uuid>& uuid) { return uuid && matches(*uuid); });
    };
    if (!filter.tags.empty() && !any(filter.tags, [&](const Uuid& u) { return u == instance.tag; })) return false;
    if (!filter.players.empty() &&
        !any(filter.players, [&](const Uuid& u) {
            return std::find(instance.players.begin(), instance.players.end(), u) != instance.players.end();
        }))
        return false;
    if (!filter.teams.empty() && !any(filter.teams, [&](const Uuid& u) { return instance.team && *instance.team == u; }))
        return false;
    if (!filter.labels.empty() && !any(filter.labels, [&](const Uuid& u) { return instance.findLabel(u) != nullptr; }))
        return false;
    return true;
}

SelectAllPlan planSelectAll(std::span<const tagging_data::EntityHandle> visible,
                            const std::function<bool(const tagging_data::EntityHandle&)>& isSelected) {
    SelectAllPlan plan;
    for (const tagging_data::EntityHandle& handle : visible)
        if (!isSelected(handle)) plan.select.push_back(handle);
    plan.deselectAll = plan.select.empty();
    return plan;
}

}  // namespace categories::tagging
