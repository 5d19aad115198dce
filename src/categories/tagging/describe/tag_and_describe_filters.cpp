// The tag-and-describe window's filters: a kit chosen in the dropdown narrows the tag, label and
// player lists to its members; the player filter narrows the player list to the chosen team's
// players and the players marked with a right click, whose rows show a highlighted icon.

#include <algorithm>
#include <charconv>
#include <string>

#include "app/program.h"
#include "categories/tagging/describe/tag_and_describe_window.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

constexpr std::string_view NoKitKey = "0";
constexpr Vec4f UnmarkedPlayerTint{1.0f, 1.0f, 1.0f, 0.2f};

// A decimal id with an optional "-", as the dropdown's keys are written.
Optional<i64> parseKitKey(std::string_view key) {
    i32 value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) return {};
    return static_cast<i64>(value);
}

}  // namespace

void TagAndDescribeWindow::fillKits() {
    const Shared<gui::DropdownList> dropdown = dropdownKits_.lock();
    if (!dropdown) return;
    Workspace& workspace = editor_.workspace();
    dropdown->addItem(NoKitKey, "EMPTY", true, {});
    std::vector<std::string> keys;
    for (const TagGroupID& id : workspace::tagGroupListIds(workspace, TagGroupVariant::kit)) {
        db::TagGroupData group;
        if (!workspace::tagGroupGet(workspace, id, group)) continue;
        keys.push_back(std::to_string(id.value));
        dropdown->addItem(keys.back(), group.name, false, {});
    }
    dropdown->select(NoKitKey, false, true);
    dropdown->setOnSelect(watcher_, [this](std::string_view key) { onKitSelected(key); });
    const Optional<i64> stored = params().filter_kit_id;
    // A stored kit deleted since has no item: the dropdown stays on "EMPTY" and the stored id
    // waits for another choice.
    if (stored && std::find(keys.begin(), keys.end(), std::to_string(*stored)) != keys.end())
        dropdown->select(std::to_string(*stored), true, true);
}

void TagAndDescribeWindow::onKitSelected(std::string_view key) {
    const Optional<i64> parsed = key.empty() ? Optional<i64>(0) : parseKitKey(key);
    if (!parsed) return;
    if (*parsed == 0) {
        applyKitFilter({});
        params().filter_kit_id.reset();
        return;
    }
    applyKitFilter(*parsed);
    params().filter_kit_id = *parsed;
}

void TagAndDescribeWindow::applyKitFilter(Optional<i64> kit) {
    if (!kit) {
        kitId_.reset();
        if (tagList_.isValid()) tagList_.setIdFilter({});
        if (labelList_.isValid()) labelList_.setIdFilter({});
        applyPlayerFilter();
        return;
    }
    kitId_ = *kit;
    Workspace& workspace = editor_.workspace();
    db::TagGroupData group;
    if (!workspace::tagGroupGet(workspace, TagGroupID(*kit), group)) return;
    std::vector<EntityId> members;
    for (const db::TagGroupEntry& entry : group.entries) {
        if (const Optional<EntityId> id = workspace::tagGroupEntryResolveId(workspace, entry)) members.push_back(*id);
    }
    if (tagList_.isValid()) tagList_.setIdFilter(members);
    if (labelList_.isValid()) labelList_.setIdFilter(members);
    if (playerList_.isValid()) playerList_.setIdFilter(members);
}

std::vector<PlayerID> TagAndDescribeWindow::playerFilterIds() {
    std::vector<PlayerID> ids;
    if (!teamId_) return ids;
    Workspace& workspace = editor_.workspace();
    const auto team = workspace::teamUuidFromId(workspace, *teamId_);
    if (!team) return ids;
    ids = workspace::playerListIdsOfTeam(workspace, team.value());
    for (const i64 marked : params().marked_players) {
        if (std::find(ids.begin(), ids.end(), PlayerID(marked)) == ids.end()) ids.emplace_back(marked);
    }
    return ids;
}

void TagAndDescribeWindow::applyPlayerFilter() {
    if (!playerList_.isValid()) return;
    std::vector<EntityId> filter;
    if (params().filter_players) {
        for (const PlayerID& player : playerFilterIds()) filter.emplace_back(player);
    }
    playerList_.setIdFilter(std::move(filter));
    playerList_.refresh();
}

void TagAndDescribeWindow::setFilterPlayers(bool value) {
    params().filter_players = value;
    applyPlayerFilter();
}

void TagAndDescribeWindow::toggleMarkedPlayer(const EntityId& id) {
    const i64 player = std::get<PlayerID>(id).value;
    std::set<i64>& marked = params().marked_players;
    if (!marked.erase(player)) marked.insert(player);
    applyPlayerFilter();
}

void TagAndDescribeWindow::decoratePlayerCell(const EntityId& id, gui::Button& cell) {
    const i64 player = std::get<PlayerID>(id).value;
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(cell);
    flow->setDirection(gui::FlowDirection::Right);
    flow->setAlignVert(gui::AlignVert::Center);
    flow->setAlignHoriz(gui::AlignHoriz::Right);
    flow->setMarginRight(8.0f);
    Shared<gui::Image> icon = gui::makeChild<gui::Image>(*flow);
    icon->setDimensions({20.0f, 20.0f});
    icon->setSource("icons/tagging.webp");
    if (params().marked_players.contains(player)) {
        gui::Root* root = editor_.program().guiRoot();
        const Vec4f accent = root ? root->getColor("accent") : Vec4f{1.0f, 1.0f, 1.0f, 1.0f};
        icon->setColor({accent.x, accent.y, accent.z, 1.0f});
    } else {
        icon->setColor(UnmarkedPlayerTint);
    }
}

}  // namespace categories::tagging
