#include "categories/tagging/tag_list_order.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

std::vector<TagListItem> collectVisibleInstances(const db::TaggingData& tagging, const TagListFilter& filter,
                                                 std::span<const Uuid> requiredLabels, const TagResolver& resolveTag) {
    std::vector<TagListItem> items;
    const bool filtered = !filter.empty();
    tagging.entities.forEach([&](tagging_data::EntityHandle handle, const tagging_data::TagEntity& instance) {
        if (filtered && !passesTagListFilter(instance, filter)) return;
        for (const Uuid& label : requiredLabels)
            if (!instance.findLabel(label)) return;
        Optional<TagID> tag = resolveTag ? resolveTag(instance.tag) : Optional<TagID>{};
        if (!tag) return;
        items.push_back({tag, handle});
    });
    return items;
}

namespace {

float startOfListed(const db::TaggingData& tagging, const tagging_data::EntityHandle& handle) {
    const tagging_data::TagEntity* instance = tagging.entities.find(handle);
    if (!instance) throw std::runtime_error("invalid or expired handle");
    return instance->timeStart;
}

}  // namespace

bool compareTagListItems(const TagListItem& a, const TagListItem& b, const db::TaggingData& tagging,
                         const TagOrderIndex& orderIndex) {
    const Optional<u32> ia = a.tag && orderIndex ? orderIndex(*a.tag) : Optional<u32>{};
    const Optional<u32> ib = b.tag && orderIndex ? orderIndex(*b.tag) : Optional<u32>{};
    if (ia && ib && *ia != *ib) return *ia < *ib;
    if (ia && !ib) return true;
    if (!ia && ib) return false;
    return startOfListed(tagging, a.ref) < startOfListed(tagging, b.ref);
}

void sortTagListItems(std::vector<TagListItem>& items, const db::TaggingData& tagging,
                      const TagOrderIndex& orderIndex) {
    // The tag order is asked once per tag, not once per comparison.
    std::vector<std::pair<i64, Optional<u32>>> known;
    auto cached = [&](TagID tag) -> Optional<u32> {
        for (const auto& [id, index] : known)
            if (id == tag.value) return index;
        known.emplace_back(tag.value, orderIndex ? orderIndex(tag) : Optional<u32>{});
        return known.back().second;
    };
    std::stable_sort(items.begin(), items.end(), [&](const TagListItem& a, const TagListItem& b) {
        return compareTagListItems(a, b, tagging, cached);
    });
}

std::vector<Uuid> tagOrderFromBoxes(std::span<const Uuid> boxesOnScreen) {
    std::vector<Uuid> order;
    for (const Uuid& tag : boxesOnScreen)
        if (std::find(order.begin(), order.end(), tag) == order.end()) order.push_back(tag);
    return order;
}

std::string selectionCountText(std::string_view pluralForm, u32 count, float totalSeconds) {
    std::string text;
    const std::string number = std::to_string(count);
    for (char c : pluralForm) {
        if (c == '*')
            text += number;
        else
            text += c;
    }
    const u32 whole = totalSeconds > 0.0f && std::isfinite(totalSeconds) ? static_cast<u32>(totalSeconds) : 0u;
    return fmt::format("{} [{}:{:02}]", text, whole / 60, whole % 60);
}

}  // namespace categories::tagging
