#include "categories/catalog/entity_kind_tabs.h"

#include <memory>
#include <string_view>

#include "gui/widgets/button.h"
#include "gui/widgets/tabs.h"

namespace category {

namespace {

struct KindTab {
    bool EntityKindTabs::*enabled;
    std::string_view title;
    std::string_view icon;
    float iconScale;
    std::string_view description;
    exporter3::EntityKind kind;
};

constexpr KindTab KindTabs[] = {
    {&EntityKindTabs::tags, "BOTTOM_BAR.CATEGORY_CELL.TAGS", "icons/tag_square.webp", 0.3f, {},
     exporter3::EntityKind::Tag},
    {&EntityKindTabs::labels, "LABELS", "icons/label.webp", 0.4f, "CATALOG_CATEGORY.LABELS_DESC",
     exporter3::EntityKind::Label},
    {&EntityKindTabs::kits, "KITS", "icons/container.webp", 0.4f, "CATALOG_CATEGORY.KITS_DESC",
     exporter3::EntityKind::Kit},
    {&EntityKindTabs::tagGroups, "TAGGING.TAG_GROUPS", "icons/tag_group_symbolic.webp", 0.4f,
     "CATALOG_CATEGORY.TAG_GROUPS_DESC", exporter3::EntityKind::TagGroup},
    {&EntityKindTabs::codingBoards, "TAGGING.CODING_BOARDS", "icons/coding_board.webp", 0.4f, {},
     exporter3::EntityKind::CodingBoard},
    {&EntityKindTabs::players, "BOTTOM_BAR.CATEGORY_CELL.PLAYERS", "icons/players.webp", 0.4f, {},
     exporter3::EntityKind::Player},
    {&EntityKindTabs::teams, "BOTTOM_BAR.CATEGORY_CELL.TEAMS", "icons/teams.webp", 0.4f, {},
     exporter3::EntityKind::Team},
};

}  // namespace

void addEntityKindTabs(WatcherMaster& watchers, gui::Tabs& tabs, const EntityKindTabs& enabled,
                       Func<void(exporter3::EntityKind)> onKind) {
    // Every tab calls the one callback.
    auto shared = std::make_shared<Func<void(exporter3::EntityKind)>>(std::move(onKind));
    gui::Button* tagsButton = nullptr;
    for (const KindTab& tab : KindTabs) {
        if (tab.kind != exporter3::EntityKind::Tag && !(enabled.*tab.enabled)) continue;
        gui::Button* button = tabs.addTabWithCallback(
            watchers, tab.title,
            [shared, kind = tab.kind] {
                if (*shared) (*shared)(kind);
            },
            false);
        if (!button) continue;
        button->setIcon(tab.icon, tab.iconScale);
        if (enabled.showDescriptions && !tab.description.empty()) button->setTooltipText(tab.description);
        if (tab.kind == exporter3::EntityKind::Tag) tagsButton = button;
    }
    if (tagsButton) tabs.selectTabByButton(tagsButton);
}

}  // namespace category
