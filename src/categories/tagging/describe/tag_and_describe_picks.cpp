// The tag-and-describe window's pick operations (label, player, team, comment) and what shows
// their results: the chosen players and labels side by side, and the five recently used lists,
// sorted by text, where a left click applies an entry and a right click forgets it.

#include <algorithm>
#include <memory>

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "categories/tagging/describe/tag_and_describe_window.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/components/item_list.h"
#include "gui/widgets/flow.h"
#include "program/settings.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

constexpr int LeftButton = 1;
constexpr int RightButton = 3;
constexpr float PickRowHeight = 24.0f;

// Byte order, upper case before lower case, no locale.
bool byTextBytes(const RecentEntry& a, const RecentEntry& b) {
    return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                        [](char x, char y) { return static_cast<u8>(x) < static_cast<u8>(y); });
}

}  // namespace

bool TagAndDescribeWindow::addLabel(LabelID id) {
    const Optional<Uuid> uuid = editor_.entityCache().plainUuidOf(id);
    if (!uuid) return false;
    std::erase_if(labelEntries_, [&](const tagging_data::LabelRef& entry) { return entry.uuid == *uuid; });
    labelEntries_.push_back({*uuid, {}});
    refreshChosenLabels();
    db::LabelData label;
    if (workspace::labelGet(editor_.workspace(), id, label))
        rememberRecent(params().ru_labels, id.value, label.name, RecentListCap);
    refreshRecentLabels();
    return true;
}

bool TagAndDescribeWindow::addPlayer(PlayerID id) {
    const Optional<Uuid> uuid = editor_.entityCache().plainUuidOf(id);
    if (!uuid) return false;
    if (std::find(playerUuids_.begin(), playerUuids_.end(), *uuid) == playerUuids_.end()) playerUuids_.push_back(*uuid);
    refreshChosenPlayers();
    Workspace& workspace = editor_.workspace();
    db::PlayerData player;
    if (workspace::playerGet(workspace, id, player)) {
        rememberRecent(params().ru_players, id.value, player.name, RecentListCap);
        if (editor_.program().settings().tag_and_describe_automatically_assign_team && playerUuids_.size() == 1 &&
            player.team_uuid.isValid()) {
            if (const auto team = workspace::teamIdFromUuid(workspace, player.team_uuid)) {
                setTeam(team.value());
                refreshTeamChip();
            }
        }
    }
    refreshRecentPlayers();
    return true;
}

bool TagAndDescribeWindow::setTeam(TeamID id) {
    if (id.value > 0) {
        const Optional<Uuid> uuid = editor_.entityCache().plainUuidOf(id);
        if (!uuid) return false;
        teamId_ = id;
        teamUuid_ = *uuid;
        db::TeamData team;
        if (workspace::teamGet(editor_.workspace(), id, team))
            rememberRecent(params().ru_teams, id.value, team.name, RecentTeamsCap);
    } else {
        teamId_.reset();
        teamUuid_.reset();
    }
    refreshTeamChip();
    refreshRecentTeams();
    refreshHeader();
    return true;
}

bool TagAndDescribeWindow::setComment(CommentID id) {
    if (id.value == 0) {
        commentId_.reset();
        setCommentText({});
        return true;
    }
    commentId_ = id;
    db::CommentData comment;
    if (!workspace::commentGet(editor_.workspace(), id, comment)) return false;
    setCommentText(comment.text);
    if (rememberRecent(params().ru_comments, id.value, comment.text, RecentListCap)) refreshRecentComments();
    return true;
}

void TagAndDescribeWindow::refreshChosenPlayers() { fillChosen(flowPlayerList_, true); }
void TagAndDescribeWindow::refreshChosenLabels() { fillChosen(flowLabelList_, false); }

void TagAndDescribeWindow::fillChosen(const Weak<gui::Flow>& weakFlow, bool players) {
    const Shared<gui::Flow> flow = weakFlow.lock();
    if (!flow) return;
    auto snapshot = std::make_shared<std::vector<Uuid>>();
    if (players) {
        *snapshot = playerUuids_;
    } else {
        for (const tagging_data::LabelRef& entry : labelEntries_) snapshot->push_back(entry.uuid);
    }
    Workspace& workspace = editor_.workspace();
    gui::ItemListParams list;
    list.list = flow.get();
    list.count = snapshot->size();
    list.getItem = [&workspace, snapshot, players](size_t index, Shared<gui::Button>&) {
        gui::ItemListEntry entry;
        const Uuid& uuid = (*snapshot)[index];
        if (players) {
            if (const auto player = workspace::playerGetByUuid(workspace, uuid)) entry.text = player.value().name;
        } else {
            db::LabelData label;
            if (workspace::labelGetByUuid(workspace, uuid, label)) entry.text = label.name;
        }
        return entry;
    };
    list.rowHeight = PickRowHeight;
    list.iconScale = 0.7f;
    list.direction = 1;
    list.clearFirst = true;
    list.onClick = [this, players](size_t index, int button) { chosenRowAction(players, index, button); };
    gui::buildItemList(watcher_, list);
}

void TagAndDescribeWindow::chosenRowAction(bool players, std::size_t row, int mouseButton) {
    if (mouseButton != LeftButton) return;
    if (players) {
        if (row >= playerUuids_.size()) return;
        playerUuids_.erase(playerUuids_.begin() + static_cast<std::ptrdiff_t>(row));
        refreshChosenPlayers();
    } else {
        if (row >= labelEntries_.size()) return;
        labelEntries_.erase(labelEntries_.begin() + static_cast<std::ptrdiff_t>(row));
        refreshChosenLabels();
    }
}

void TagAndDescribeWindow::fillRecentList(RecentKind kind) {
    RecentView& view = recent_[static_cast<std::size_t>(kind)];
    const Shared<gui::Flow> flow = view.flow.lock();
    if (!flow) return;
    view.snapshot = params().*view.list;
    std::sort(view.snapshot.begin(), view.snapshot.end(), byTextBytes);
    gui::ItemListParams list;
    list.list = flow.get();
    list.count = view.snapshot.size();
    list.getItem = [&view](size_t index, Shared<gui::Button>&) {
        gui::ItemListEntry entry;
        if (index < view.snapshot.size()) entry.text = view.snapshot[index].text;
        return entry;
    };
    list.rowHeight = PickRowHeight;
    list.direction = 0;
    list.clearFirst = true;
    list.onClick = [this, kind](size_t index, int button) { recentRowAction(kind, index, button); };
    gui::buildItemList(watcher_, list);
}

void TagAndDescribeWindow::recentRowAction(RecentKind kind, std::size_t row, int mouseButton) {
    RecentView& view = recent_[static_cast<std::size_t>(kind)];
    if (row >= view.snapshot.size() || !view.list) return;
    const i64 id = view.snapshot[row].id;
    const auto forget = [&] {
        RecentList& source = params().*view.list;
        const auto it = std::find_if(source.begin(), source.end(), [&](const RecentEntry& e) { return e.id == id; });
        if (it != source.end()) source.erase(it);
        fillRecentList(kind);
    };
    if (mouseButton == LeftButton) {
        // An entry whose entity was deleted since is forgotten instead of failing the click.
        if (!view.pick(id)) forget();
    } else if (mouseButton == RightButton) {
        forget();
    }
}

void TagAndDescribeWindow::refreshRecentTags() {
    RecentView& view = recent_[static_cast<std::size_t>(RecentKind::tags)];
    view.list = &TagAndDescribeWindowParams::ru_tags;
    view.pick = [this](i64 id) {
        if (!editor_.entityCache().plainUuidOf(TagID(id))) return false;
        setSelectedTags({TagID(id)});
        return true;
    };
    fillRecentList(RecentKind::tags);
}

void TagAndDescribeWindow::refreshRecentLabels() {
    RecentView& view = recent_[static_cast<std::size_t>(RecentKind::labels)];
    view.list = &TagAndDescribeWindowParams::ru_labels;
    view.pick = [this](i64 id) { return addLabel(LabelID(id)); };
    fillRecentList(RecentKind::labels);
}

void TagAndDescribeWindow::refreshRecentPlayers() {
    RecentView& view = recent_[static_cast<std::size_t>(RecentKind::players)];
    view.list = &TagAndDescribeWindowParams::ru_players;
    view.pick = [this](i64 id) { return addPlayer(PlayerID(id)); };
    fillRecentList(RecentKind::players);
}

void TagAndDescribeWindow::refreshRecentTeams() {
    RecentView& view = recent_[static_cast<std::size_t>(RecentKind::teams)];
    view.list = &TagAndDescribeWindowParams::ru_teams;
    view.pick = [this](i64 id) { return setTeam(TeamID(id)); };
    fillRecentList(RecentKind::teams);
}

void TagAndDescribeWindow::refreshRecentComments() {
    RecentView& view = recent_[static_cast<std::size_t>(RecentKind::comments)];
    view.list = &TagAndDescribeWindowParams::ru_comments;
    view.pick = [this](i64 id) {
        db::CommentData comment;
        if (!workspace::commentGet(editor_.workspace(), CommentID(id), comment)) return false;
        return setComment(CommentID(id));
    };
    fillRecentList(RecentKind::comments);
}

}  // namespace categories::tagging
