#include "categories/tagging/list_container.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "categories/tagging/list_container_kinds.h"
#include "util/json/object.h"

namespace categories::tagging {

namespace {

struct KindNames {
    std::string_view key;
    std::string_view title;
};

// Indexed by kind. The reports kind's word is "but_reports", as stored layouts have it.
constexpr std::array<KindNames, ListContainerTypeCount> ListContainerKindNames{{
    {"tags", "TAGGING.TAGS"},
    {"players", "BOTTOM_BAR.CATEGORY_CELL.PLAYERS"},
    {"comments", "COMMENTS"},
    {"tag_groups", "TAGGING.TAG_GROUPS"},
    {"kits", "KITS"},
    {"labels", "LABELS"},
    {"coding_boards", "TAGGING.CODING_BOARDS"},
    {"location", "TAGGING.LOCATION"},
    {"teams", "BOTTOM_BAR.CATEGORY_CELL.TEAMS"},
    {"but_reports", "MATCH_EDIT.REPORTS"},
}};

constexpr std::array<std::string_view, 3> ViewModeTexts{"box", "list", "rich"};

// 2^63: doubles at or beyond it (or below its negation) have no 64-bit integer value.
constexpr double Int64Limit = 9223372036854775808.0;

}  // namespace

uniqptr<ListContainer> ListContainer::create(ListContainerType type, ListContainerManager* host) {
    switch (type) {
        case ListContainerType::tags: return std::make_unique<TagsListContainer>(host);
        case ListContainerType::players: return std::make_unique<PlayersListContainer>(host);
        case ListContainerType::comments: return std::make_unique<CommentsListContainer>(host);
        case ListContainerType::tagGroups: return std::make_unique<TagGroupsListContainer>(host);
        case ListContainerType::kits: return std::make_unique<KitsListContainer>(host);
        case ListContainerType::labels: return std::make_unique<LabelsListContainer>(host);
        case ListContainerType::codingBoards: return std::make_unique<CodingBoardsListContainer>(host);
        case ListContainerType::location: return std::make_unique<LocationPanelContainer>(host);
        case ListContainerType::teams: return std::make_unique<TeamsListContainer>(host);
        case ListContainerType::reports: return std::make_unique<ReportsListContainer>(host);
    }
    return nullptr;
}

std::string_view ListContainer::title(ListContainerType type) {
    const auto index = static_cast<u32>(type);
    return index < ListContainerTypeCount ? ListContainerKindNames[index].title : std::string_view{};
}

std::string_view ListContainer::typeKey(ListContainerType type) {
    const auto index = static_cast<u32>(type);
    return index < ListContainerTypeCount ? ListContainerKindNames[index].key : std::string_view{};
}

Optional<ListContainerType> ListContainer::typeFromKey(std::string_view key) {
    for (u32 i = 0; i < ListContainerTypeCount; ++i)
        if (ListContainerKindNames[i].key == key) return static_cast<ListContainerType>(i);
    return {};
}

bool ListContainer::loadState(const ojson::Object&) { return true; }
bool ListContainer::loadViewState(const ojson::Object&) { return true; }

std::string_view viewModeText(int mode) {
    return mode >= 0 && mode < static_cast<int>(ViewModeTexts.size()) ? ViewModeTexts[static_cast<std::size_t>(mode)]
                                                                      : std::string_view{};
}

Optional<int> viewModeFromText(std::string_view text) {
    for (std::size_t i = 0; i < ViewModeTexts.size(); ++i)
        if (ViewModeTexts[i] == text) return static_cast<int>(i);
    return {};
}

StateNumberRead readStateInteger(const ojson::Object& state, std::string_view key, i64& out) {
    const ojson::Value* value = state.find(key);
    if (!value) return StateNumberRead::absent;
    const auto* number = state.tryGetNumber(key);
    if (!number) return StateNumberRead::wrongKind;
    if (number->isInteger()) {
        out = number->toInt64();
        return StateNumberRead::read;
    }
    const double real = std::trunc(number->toDouble());
    if (!std::isfinite(real) || real >= Int64Limit || real < -Int64Limit) return StateNumberRead::wrongKind;
    out = static_cast<i64>(real);
    return StateNumberRead::read;
}

StateNumberRead readStateFloat(const ojson::Object& state, std::string_view key, float& out) {
    const ojson::Value* value = state.find(key);
    if (!value) return StateNumberRead::absent;
    const auto* number = state.tryGetNumber(key);
    if (!number) return StateNumberRead::wrongKind;
    const double real = number->toDouble();
    // A double beyond the float range would become infinite, which no zoom can be.
    if (!std::isfinite(real) || std::fabs(real) > static_cast<double>(FLT_MAX)) return StateNumberRead::wrongKind;
    out = static_cast<float>(real);
    return StateNumberRead::read;
}

}  // namespace categories::tagging
