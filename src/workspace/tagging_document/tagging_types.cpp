#include "workspace/tagging_document/tagging_types.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace tagging_data {

namespace {

constexpr std::array<std::string_view, 7> kLocationIconNames = {
    "circle_filled", "circle_outline", "arrow_thin", "arrow", "hexagon", "pentagon", "square",
};
constexpr std::array<std::string_view, 3> kViewModeNames = {"separate_window", "sidebar", "grid"};

template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<i64>(value);
    if (index < 0 || index >= static_cast<i64>(N)) return {};
    return names[static_cast<std::size_t>(index)];
}

template <class E, std::size_t N>
Optional<E> valueOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return {};
}

}  // namespace

std::string_view locationIconName(LocationIcon icon) { return nameOf(kLocationIconNames, icon); }

Optional<LocationIcon> locationIconFromName(std::string_view name) {
    return valueOf<LocationIcon>(kLocationIconNames, name);
}

std::string_view streamViewModeName(StreamViewMode mode) { return nameOf(kViewModeNames, mode); }

Optional<StreamViewMode> streamViewModeFromName(std::string_view name) {
    return valueOf<StreamViewMode>(kViewModeNames, name);
}

void TagEntity::setLabel(LabelRef label) {
    removeLabel(label.uuid);
    labels.push_back(std::move(label));
}

bool TagEntity::removeLabel(const Uuid& label) {
    return std::erase_if(labels, [&](const LabelRef& ref) { return ref.uuid == label; }) > 0;
}

const LabelRef* TagEntity::findLabel(const Uuid& label) const {
    const auto found = std::ranges::find(labels, label, &LabelRef::uuid);
    return found == labels.end() ? nullptr : &*found;
}

std::pair<std::size_t, bool> addUniqueUuid(std::vector<Uuid>& list, const Uuid& uuid) {
    const auto found = std::ranges::find(list, uuid);
    if (found != list.end()) return {static_cast<std::size_t>(found - list.begin()), false};
    list.push_back(uuid);
    return {list.size() - 1, true};
}

void removeUuid(std::vector<Uuid>& list, const Uuid& uuid) { std::erase(list, uuid); }

}  // namespace tagging_data

std::string taggingLocationIconPath(tagging_data::LocationIcon icon) {
    return fmt::format("icons/tagging_location/{}.webp", tagging_data::locationIconName(icon));
}
