#include "categories/tagging/list_container_placeholder.h"

#include <array>
#include <string>

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"

namespace categories::tagging {

namespace {

constexpr std::string_view PlaceholderLayoutPath = "layouts/category/tagging/list_container_placeholder.xml";

struct ChooserButton {
    std::string_view id;
    ListContainerType type;
};

// The order of wiring; the kinds are the panel kinds' own numbers.
constexpr std::array<ChooserButton, ListContainerTypeCount> ChooserButtons{{
    {"but_tags", ListContainerType::tags},
    {"but_players", ListContainerType::players},
    {"but_teams", ListContainerType::teams},
    {"but_comments", ListContainerType::comments},
    {"but_tag_groups", ListContainerType::tagGroups},
    {"but_kits", ListContainerType::kits},
    {"but_labels", ListContainerType::labels},
    {"but_coding_boards", ListContainerType::codingBoards},
    {"but_location", ListContainerType::location},
    {"but_reports", ListContainerType::reports},
}};

}  // namespace

void buildListContainerPlaceholder(gui::Widget& parent, WatcherMaster& owner,
                                   const std::function<void(ListContainerType)>& onChoose) {
    buildListContainerPlaceholderFrom(PlaceholderLayoutPath, parent, owner, onChoose);
}

void buildListContainerPlaceholderFrom(std::string_view layoutPath, gui::Widget& parent, WatcherMaster& owner,
                                       const std::function<void(ListContainerType)>& onChoose) {
    const gui::XmlLayout layout = gui::loadLayout(parent, layoutPath);
    for (const ChooserButton& row : ChooserButtons) {
        Shared<gui::Button> button = layout.get<gui::Button>(row.id);
        button->setOnClick(owner, [onChoose, type = row.type] { onChoose(type); });
    }
}

gui::LayoutContract listContainerPlaceholderLayoutContract() {
    gui::LayoutContract contract{std::string(PlaceholderLayoutPath), {}};
    for (const ChooserButton& row : ChooserButtons)
        contract.elements.push_back({std::string(row.id), gui::WidgetType::Button});
    return contract;
}

}  // namespace categories::tagging
