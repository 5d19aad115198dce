// The tag-and-describe window in a program's tagging editor (a tagging without footage, whose
// time the test sets): building it from an event, confirming into one event per selected tag,
// cancelling and closing, the pick operations and recently used lists, the kit and player filters,
// and the editor's openings of it.

#include "tagging_category_support.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "cards/entity_list/entity_list_private.h"
#include "cards/timeline/timeline.h"
#include "categories/tagging/describe/tag_and_describe_window.h"
#include "gui/menus/dropdown_list.h"
#include "gui/popups/notification.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/comments.h"
#include "workspace/directory_tree.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/teams.h"

namespace {

using categories::tagging::TagAndDescribeRequest;
using categories::tagging::TagAndDescribeWindow;
using categories::tagging::TaggingEditorPimpl;
using tagging_data::EntityHandle;

class TagAndDescribe : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        program->guiRoot()->onNotification->subscribe(
            scope, [this](gui::NotificationTitle title, bool) { notifications.push_back(title); });
        for (const char* name : {"Shot", "Pass", "Cross", "Foul"}) tags[name] = saveTag(name);
        teams["Reds"] = saveTeam("Reds");
        teams["Blues"] = saveTeam("Blues");
        players["Ann"] = savePlayer("Ann", teams["Reds"].uuid);
        players["Bea"] = savePlayer("Bea", teams["Reds"].uuid);
        players["Cid"] = savePlayer("Cid", teams["Blues"].uuid);
        players["Dan"] = savePlayer("Dan", {});
        labels["Left"] = saveLabel("Left");
        labels["Right"] = saveLabel("Right");
        openEditor();
    }
    void TearDown() override {
        editor.reset();
        TaggingProgram::TearDown();
    }

    void openEditor() {
        editor.reset();
        document = std::make_shared<db::TaggingData>();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
        notifications.clear();
    }
    TaggingEditorPimpl& ed() { return *editor; }
    TagAndDescribeWindow* win() { return ed().tagAndDescribeWindow(); }

    db::TagData saveTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        tag.time_before = 1;
        tag.time_after = 1;
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return tag;
    }
    db::TeamData saveTeam(const std::string& name) {
        db::TeamData team;
        team.name = name;
        EXPECT_TRUE(workspace::teamSave(ws(), team));
        return team;
    }
    db::PlayerData savePlayer(const std::string& name, const Uuid& team) {
        db::PlayerData player;
        player.name = name;
        player.team_uuid = team;
        EXPECT_TRUE(workspace::playerSave(ws(), player));
        return player;
    }
    db::LabelData saveLabel(const std::string& name) {
        db::LabelData label;
        label.name = name;
        EXPECT_TRUE(workspace::labelSave(ws(), label));
        return label;
    }
    TagID tag(const std::string& name) { return *tags.at(name).id; }
    PlayerID player(const std::string& name) { return *players.at(name).id; }
    TeamID team(const std::string& name) { return *teams.at(name).id; }
    LabelID label(const std::string& name) { return *labels.at(name).id; }

    // An event of the tag from 10 to 14 s, made as live tagging makes it.
    EntityHandle makeEvent(const std::string& name) {
        return ed().createInstance(tag(name), tags.at(name), categories::tagging::TimeRange{10.0f, 14.0f}).handle;
    }
    void describe(EntityHandle handle, bool isNewTag = false) { ed().openTagAndDescribe({handle, {}, isNewTag, true}); }

    std::vector<std::pair<EntityHandle, tagging_data::TagEntity*>> events() {
        std::vector<std::pair<EntityHandle, tagging_data::TagEntity*>> out;
        document->entities.forEach(
            [&](EntityHandle handle, tagging_data::TagEntity& event) { out.emplace_back(handle, &event); });
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.first.generation < b.first.generation; });
        return out;
    }
    std::string tagNameOf(const Uuid& uuid) {
        for (const auto& [name, record] : tags)
            if (record.uuid == uuid) return name;
        return "?";
    }
    std::vector<std::string> eventTagNames() {
        std::vector<std::string> names;
        for (const auto& [handle, event] : events()) names.push_back(tagNameOf(event->tag));
        return names;
    }
    std::size_t count(gui::NotificationTitle title) {
        return static_cast<std::size_t>(std::count(notifications.begin(), notifications.end(), title));
    }
    // Picks the ids in the list as the analyst's clicks do.
    void pickInList(EntityList& list, const std::vector<EntityId>& ids) {
        for (const EntityId& id : ids) list.state().select(id);
    }
    std::vector<EntityId> shownIds(EntityList& list) {
        std::vector<EntityId> ids;
        list.state().forEachShownSlot([&](auto, const EntityList::ItemSlot& slot) { ids.push_back(slot.record.id); });
        return ids;
    }
    template <class W>
    static void collect(gui::Widget& widget, std::vector<W*>& out) {
        if (auto* typed = dynamic_cast<W*>(&widget)) out.push_back(typed);
        for (const Shared<gui::Widget>& child : widget.children) collect(*child, out);
    }
    gui::Widget& element(const std::string& id) {
        Shared<gui::Widget> found = win() ? win()->element(id) : nullptr;
        if (!found) throw std::runtime_error("no element " + id);
        return *found;
    }
    static std::string textOf(gui::Button& button) {
        return button.hasText() ? button.label().getText() : std::string();
    }
    std::vector<gui::Button*> rowButtons(const std::string& flowId) {
        frames(1);
        std::vector<gui::Button*> buttons;
        collect(element(flowId), buttons);
        return buttons;
    }
    std::vector<std::string> rowTexts(const std::string& flowId) {
        std::vector<std::string> texts;
        for (gui::Button* button : rowButtons(flowId)) texts.push_back(textOf(*button));
        return texts;
    }
    // A left click as the analyst makes it.
    void clickRow(const std::string& flowId, std::size_t index) {
        std::vector<gui::Button*> buttons = rowButtons(flowId);
        ASSERT_LT(index, buttons.size());
        buttons[index]->click();
        frames(2);
    }
    bool buttonEnabled(const std::string& id) { return static_cast<gui::Button&>(element(id)).isEnabled(); }
    std::size_t undoDepth() { return ed().core().history().size(); }

    WatcherMaster scope;
    std::map<std::string, db::TagData> tags;
    std::map<std::string, db::TeamData> teams;
    std::map<std::string, db::PlayerData> players;
    std::map<std::string, db::LabelData> labels;
    std::vector<gui::NotificationTitle> notifications;
    Shared<db::TaggingData> document;
    uniqptr<TaggingEditorPimpl> editor;
};

TEST_F(TagAndDescribe, AnEventsTagOpensSelectedAndIsRemembered) {
    const EntityHandle shot = makeEvent("Shot");
    describe(shot);
    ASSERT_NE(win(), nullptr);
    EXPECT_EQ(win()->selectedTags(), (std::vector<TagID>{tag("Shot")}));
    EXPECT_TRUE(buttonEnabled("but_confirm"));
    EXPECT_EQ(static_cast<gui::Text&>(element("text_tag_name")).getText(), "Shot");
    EXPECT_EQ(ws().taggingState().tagAndDescribe.ru_tags.front().id, tag("Shot").value);
    EXPECT_EQ(rowTexts("flow_recently_used_tags"), (std::vector<std::string>{"Shot"}));
    EXPECT_EQ(win()->timeRange(), (std::pair{10.0f, 14.0f}));
}

TEST_F(TagAndDescribe, APendingManualTagCannotBeConfirmedAndItsCloseButtonWritesNothing) {
    ed().openTagAndDescribe({{}, std::pair{3.0f, 5.0f}, true, true});
    ASSERT_NE(win(), nullptr);
    EXPECT_TRUE(win()->selectedTags().empty());
    EXPECT_FALSE(win()->event().has_value());
    EXPECT_EQ(win()->timeRange(), (std::pair{3.0f, 5.0f}));
    EXPECT_FALSE(buttonEnabled("but_confirm"));

    EXPECT_TRUE(win()->onKey(key("return")));
    frames(2);
    EXPECT_EQ(count(gui::NotificationTitle::ERROR), 1u) << "\"save_and_close\" asks for a tag";
    ASSERT_NE(win(), nullptr) << "the window stays";

    // A press outside the frame does not end the description.
    win()->onCloseRequest(false);
    ASSERT_NE(win(), nullptr);
    win()->onCloseRequest(true);
    EXPECT_EQ(win(), nullptr);
    EXPECT_TRUE(events().empty());
}

TEST_F(TagAndDescribe, ThreeTagsConfirmedGiveThreeEventsWithTheWholeDescription) {
    const EntityHandle shot = makeEvent("Shot");
    document->entities.find(shot)->commentId = document->addComment("old");
    describe(shot);
    ASSERT_NE(win(), nullptr);
    win()->tagList().state().clearSelection();
    pickInList(win()->tagList(), {tag("Pass"), tag("Foul"), tag("Cross")});
    EXPECT_EQ(win()->selectedTags(), (std::vector<TagID>{tag("Pass"), tag("Foul"), tag("Cross")}));
    EXPECT_EQ(static_cast<gui::Text&>(element("text_tag_name")).getText(), "<Multi>");
    win()->addPlayer(player("Dan"));
    win()->addLabel(label("Left"));
    win()->setTeam(team("Blues"));
    win()->setCommentText("");
    tagging_data::Location location;
    location.pitchView = tagging_data::PitchLocation{{0.25f, 0.5f}, {}, tagging_data::LocationIcon::arrow};
    win()->setLocation(location);

    win()->confirm();
    EXPECT_EQ(win(), nullptr);
    EXPECT_EQ(eventTagNames(), (std::vector<std::string>{"Pass", "Foul", "Cross"})) << "the described event is gone";
    for (const auto& [handle, event] : events()) {
        EXPECT_EQ(event->timeStart, 10.0f);
        EXPECT_EQ(event->timeEnd, 14.0f);
        EXPECT_EQ(event->players, (std::vector<Uuid>{players["Dan"].uuid}));
        ASSERT_EQ(event->labels.size(), 1u);
        EXPECT_EQ(event->labels[0].uuid, labels["Left"].uuid);
        EXPECT_EQ(event->team, Optional<Uuid>(teams["Blues"].uuid));
        EXPECT_FALSE(event->commentId.has_value()) << "an empty comment gives no comment id";
        EXPECT_EQ(event->location, Optional<tagging_data::Location>(location));
    }
    std::vector<EntityHandle> selected = ed().selectedEventHandles();
    std::vector<EntityHandle> made;
    for (const auto& [handle, event] : events()) made.push_back(handle);
    std::sort(selected.begin(), selected.end(), [](auto a, auto b) { return a.generation < b.generation; });
    EXPECT_EQ(selected, made) << "the three are the new selection";
}

TEST_F(TagAndDescribe, TheSameCommentTextTwiceGivesTheSameId) {
    std::vector<i32> ids;
    for (int i = 0; i < 2; ++i) {
        describe(makeEvent("Shot"));
        win()->setCommentText("Great run");
        win()->confirm();
        ids.push_back(*events().back().second->commentId);
    }
    EXPECT_EQ(ids[0], ids[1]);
}

TEST_F(TagAndDescribe, CancelAndCloseOnlyKeepTheEventAndStoreTheParameters) {
    const EntityHandle shot = makeEvent("Shot");
    document->entities.find(shot)->players = {players["Ann"].uuid};
    const tagging_data::TagEntity before = *document->entities.find(shot);
    for (int way = 0; way < 2; ++way) {
        describe(shot);
        win()->addPlayer(player("Bea"));
        win()->setSelectedTags({tag("Pass")});
        if (way == 0)
            win()->cancel();
        else
            EXPECT_TRUE(win()->onKey(key("escape")));
        EXPECT_EQ(win(), nullptr);
        ASSERT_EQ(events().size(), 1u);
        EXPECT_EQ(*events()[0].second, before);
    }
    const Optional<std::string> row = workspace::infoGet(ws(), TagAndDescribeParamsInfoName);
    ASSERT_TRUE(row.has_value());
    EXPECT_NE(row->find(base64::encodeString("Bea")), std::string::npos);
}

TEST_F(TagAndDescribe, ATitleBarCloseWithATagSelectedConfirms) {
    describe(makeEvent("Shot"));
    win()->setSelectedTags({tag("Pass")});
    win()->onCloseRequest(true);
    EXPECT_EQ(win(), nullptr);
    EXPECT_EQ(eventTagNames(), (std::vector<std::string>{"Pass"}));
}

TEST_F(TagAndDescribe, RemovingTheSecondOfThreeChosenPlayers) {
    describe(makeEvent("Shot"));
    for (const char* name : {"Ann", "Bea", "Cid"}) win()->addPlayer(player(name));
    const RecentList remembered = ws().taggingState().tagAndDescribe.ru_players;
    EXPECT_EQ(rowTexts("flow_player_list"), (std::vector<std::string>{"Ann", "Bea", "Cid"}));
    win()->chosenRowAction(true, 1, 3);
    EXPECT_EQ(win()->playerUuids().size(), 3u) << "a right click does nothing";
    clickRow("flow_player_list", 1);
    EXPECT_EQ(win()->playerUuids(), (std::vector<Uuid>{players["Ann"].uuid, players["Cid"].uuid}));
    EXPECT_EQ(rowTexts("flow_player_list"), (std::vector<std::string>{"Ann", "Cid"}));
    EXPECT_EQ(ws().taggingState().tagAndDescribe.ru_players, remembered);
}

TEST_F(TagAndDescribe, ANewTagGetsTheMarkedPlayersAfterItsOwn) {
    ws().taggingState().tagAndDescribe.marked_players = {player("Ann").value, player("Cid").value};
    const EntityHandle shot = makeEvent("Shot");
    document->entities.find(shot)->players = {players["Cid"].uuid};
    describe(shot, true);
    EXPECT_EQ(win()->playerUuids(), (std::vector<Uuid>{players["Cid"].uuid, players["Ann"].uuid}));
    std::vector<i64> remembered;
    for (const RecentEntry& entry : ws().taggingState().tagAndDescribe.ru_players) remembered.push_back(entry.id);
    // Each is remembered, the marked ones in ascending id after the event's.
    EXPECT_EQ(remembered, (std::vector<i64>{player("Cid").value, player("Ann").value}));

    describe(shot, false);
    EXPECT_EQ(win()->playerUuids(), (std::vector<Uuid>{players["Cid"].uuid})) << "only a new tag gets them";
}

TEST_F(TagAndDescribe, TheEventsTeamReplacesTheRememberedOne) {
    program->settings().tag_and_describe_remember_team_name = true;
    program->settings().tag_and_describe_automatically_assign_team = false;
    rememberRecent(ws().taggingState().tagAndDescribe.ru_teams, team("Reds").value, "Reds", RecentTeamsCap);
    describe(makeEvent("Pass"));
    EXPECT_EQ(win()->teamId(), Optional<TeamID>(team("Reds")));
    EXPECT_TRUE(element("flow_team_list").visible);

    const EntityHandle shot = makeEvent("Shot");
    document->entities.find(shot)->team = teams["Blues"].uuid;
    describe(shot);
    EXPECT_EQ(win()->teamId(), Optional<TeamID>(team("Blues")));
    EXPECT_EQ(textOf(static_cast<gui::Button&>(element("but_set_team"))), "Blues");
    // A left click on the chip clears the team.
    clickRow("flow_team_list", 0);
    EXPECT_FALSE(win()->teamId().has_value());
    EXPECT_FALSE(element("flow_team_list").visible);
    bool isKey = false;
    EXPECT_EQ(static_cast<gui::Button&>(element("but_set_team")).label().getText(&isKey), "TAGGING.SET_TEAM");
    EXPECT_TRUE(isKey);

    // Two clicks on the team button leave one picker; its choice sets the team.
    const auto windows = [&] {
        frames(2);
        return std::count_if(
            program->guiRoot()->children.begin(), program->guiRoot()->children.end(),
            [](const Shared<gui::Widget>& child) { return child->getType() == gui::WidgetType::Window; });
    };
    const auto before = windows();
    static_cast<gui::Button&>(element("but_set_team")).click();
    EXPECT_EQ(windows(), before + 1);
    ASSERT_NE(win()->teamPicker(), nullptr);
    static_cast<gui::Button&>(element("but_set_team")).click();
    EXPECT_EQ(windows(), before + 1);
    ASSERT_NE(win()->teamPicker(), nullptr);
    win()->teamPicker()->confirmOne(team("Reds"));
    frames(3);
    EXPECT_EQ(win()->teamId(), Optional<TeamID>(team("Reds")));
    EXPECT_EQ(win()->teamPicker(), nullptr) << "the picker goes when it closes";
}

TEST_F(TagAndDescribe, ASecondWindowSeesTheFirstOnesStoredLists) {
    describe(makeEvent("Shot"));
    win()->addLabel(label("Right"));
    // A row older than the first window's changes: the second window must not read it back.
    TagAndDescribeWindowParams stale;
    stale.ru_labels = {{label("Left").value, "Left"}};
    ojson::Object root;
    stale.toJson(root);
    const std::string text = root.write(false);
    workspace::infoSave(ws(), TagAndDescribeParamsInfoName, text.data(), text.size());

    describe(makeEvent("Pass"));
    EXPECT_EQ(ws().taggingState().tagAndDescribe.ru_labels, (RecentList{{label("Right").value, "Right"}}));
    EXPECT_EQ(rowTexts("flow_recently_used_labels"), (std::vector<std::string>{"Right"}));
}

TEST_F(TagAndDescribe, AFocusedTextInputKeepsItsKeys) {
    describe(makeEvent("Shot"));
    win()->tagList().focusSearch();
    ASSERT_TRUE(program->guiRoot()->isEditBoxFocused());
    EXPECT_FALSE(win()->onKey(key("return")));
    EXPECT_NE(win(), nullptr);
}

TEST_F(TagAndDescribe, AllSelectedTagsDeletedKeepsTheOriginalEvent) {
    describe(makeEvent("Shot"));
    win()->setSelectedTags({tag("Pass"), tag("Cross")});
    ASSERT_TRUE(workspace::tagRemove(ws(), tag("Pass")));
    ASSERT_TRUE(workspace::tagRemove(ws(), tag("Cross")));
    win()->confirm();
    EXPECT_EQ(win(), nullptr);
    EXPECT_EQ(eventTagNames(), (std::vector<std::string>{"Shot"}));
}

TEST_F(TagAndDescribe, RecentRowsPickForgetAndDropWhatIsGone) {
    describe(makeEvent("Shot"));
    for (const char* name : {"Bea", "Ann"}) win()->addPlayer(player(name));
    win()->cancel();
    describe(makeEvent("Pass"));
    EXPECT_EQ(rowTexts("flow_recently_used_players"), (std::vector<std::string>{"Ann", "Bea"})) << "sorted by text";
    clickRow("flow_recently_used_players", 1);
    EXPECT_EQ(win()->playerUuids(), (std::vector<Uuid>{players["Bea"].uuid}));
    win()->recentRowAction(TagAndDescribeWindow::RecentKind::players, 0, 3);
    EXPECT_EQ(rowTexts("flow_recently_used_players"), (std::vector<std::string>{"Bea"}));
    EXPECT_EQ(win()->playerUuids(), (std::vector<Uuid>{players["Bea"].uuid})) << "forgetting changes no tag";

    // A remembered label deleted since: forgotten when picked, nothing else changes.
    win()->addLabel(label("Right"));
    ASSERT_TRUE(workspace::labelRemove(ws(), label("Right")));
    const auto labelsBefore = win()->labelEntries();
    clickRow("flow_recently_used_labels", 0);
    EXPECT_EQ(win()->labelEntries(), labelsBefore);
    EXPECT_TRUE(ws().taggingState().tagAndDescribe.ru_labels.empty());
}

// ---- opening ----

TEST_F(TagAndDescribe, ModeOffDropsLiveTaggingRequestsButNotDoubleClicks) {
    program->settings().tag_and_describe_mode = false;
    const EntityHandle shot = makeEvent("Shot");
    const std::size_t depth = undoDepth();
    ed().openTagAndDescribe({shot, {}, true, false});
    EXPECT_EQ(win(), nullptr);
    EXPECT_EQ(undoDepth(), depth) << "no undo point of its own";
    ed().openDescribeWindow(shot);
    EXPECT_NE(win(), nullptr);

    program->settings().tag_and_describe_mode = true;
    ed().openTagAndDescribe({makeEvent("Pass"), {}, true, false});
    ASSERT_NE(win(), nullptr);
    EXPECT_EQ(win()->selectedTags(), (std::vector<TagID>{tag("Pass")}));
}

TEST_F(TagAndDescribe, TwoCallsLeaveOneWindowBuiltFromTheSecond) {
    const auto windows = [&] {
        frames(2);
        return std::count_if(
            program->guiRoot()->children.begin(), program->guiRoot()->children.end(),
            [](const Shared<gui::Widget>& child) { return child->getType() == gui::WidgetType::Window; });
    };
    const auto before = windows();
    describe(makeEvent("Shot"));
    gui::Widget* first = win()->window();
    describe(makeEvent("Pass"));
    EXPECT_EQ(windows(), before + 1);
    EXPECT_NE(win()->window(), first);
    EXPECT_EQ(win()->selectedTags(), (std::vector<TagID>{tag("Pass")}));
}

TEST_F(TagAndDescribe, ForRecentOpensTheLastOfThree) {
    ed().clearRecentlyCreated();
    makeEvent("Shot");
    makeEvent("Pass");
    const EntityHandle last = makeEvent("Foul");
    ed().openTagAndDescribeForRecent();
    ASSERT_NE(win(), nullptr);
    EXPECT_EQ(win()->event(), Optional<EntityHandle>(last));
    EXPECT_EQ(count(gui::NotificationTitle::ERROR), 0u);
    win()->cancel();

    ed().clearRecentlyCreated();
    for (const auto& [handle, event] : events()) ed().setInstanceSelected(handle, true);
    ed().openTagAndDescribeForRecent();
    EXPECT_EQ(win(), nullptr);
    frames(1);
    EXPECT_EQ(count(gui::NotificationTitle::ERROR), 1u);
}

TEST_F(TagAndDescribe, EditingTheRecentlyCreatedTag) {
    // Without footage the tag edit popup has nothing to play; the tag-and-describe half and the
    // notifications show which branch ran.
    struct Case {
        std::string name;
        bool recentLive;
        int selected;
        bool describes;
        std::size_t errors;
    };
    for (const Case& c : std::vector<Case>{{"a live recent tag", true, 0, false, 0},
                                           {"recent tag deleted, one selected", false, 1, true, 0},
                                           {"nothing recent, two selected", false, 2, false, 1},
                                           {"nothing recent, none selected", false, 0, false, 1}}) {
        SCOPED_TRACE(c.name);
        openEditor();
        const EntityHandle a = makeEvent("Shot");
        const EntityHandle b = makeEvent("Pass");
        ed().clearRecentlyCreated();
        const EntityHandle recent = makeEvent("Foul");
        if (!c.recentLive) {
            ed().beginChange();
            ed().removeEvent(recent);
        }
        if (c.selected >= 1) ed().setInstanceSelected(a, true);
        if (c.selected >= 2) ed().setInstanceSelected(b, true);
        ed().editRecentlyCreatedTag();
        frames(1);
        EXPECT_EQ(win() != nullptr, c.describes);
        if (c.describes && win()) {
            EXPECT_EQ(win()->event(), Optional<EntityHandle>(a));
        }
        EXPECT_EQ(count(gui::NotificationTitle::ERROR), c.errors);
    }
}

// ---- filters ----

TEST_F(TagAndDescribe, AKitNarrowsTheListsAndEmptyRestoresThem) {
    db::TagGroupData kit;
    kit.name = "Attack kit";
    kit.variant = TagGroupVariant::kit;
    kit.entries = {{TagGroupEntryType::tag, tags["Shot"].uuid},
                   {TagGroupEntryType::tag, tags["Pass"].uuid},
                   {TagGroupEntryType::player, players["Cid"].uuid}};
    ASSERT_TRUE(workspace::tagGroupSave(ws(), kit));
    describe(makeEvent("Shot"));
    const std::size_t allTags = shownIds(win()->tagList()).size();
    const std::size_t allLabels = shownIds(win()->labelList()).size();
    const std::size_t allPlayers = shownIds(win()->playerList()).size();
    auto& dropdown = static_cast<gui::DropdownList&>(element("dropdown_kits"));
    dropdown.select(std::to_string(kit.id->value), true, true);
    EXPECT_EQ(shownIds(win()->tagList()), (std::vector<EntityId>{tag("Shot"), tag("Pass")}));
    EXPECT_TRUE(shownIds(win()->labelList()).empty()) << "the kit has no labels";
    EXPECT_EQ(shownIds(win()->playerList()), (std::vector<EntityId>{player("Cid")}));
    EXPECT_EQ(ws().taggingState().tagAndDescribe.filter_kit_id, Optional<i64>(kit.id->value));

    // The next window applies the stored kit again.
    describe(makeEvent("Pass"));
    EXPECT_EQ(win()->kitId(), Optional<i64>(kit.id->value));
    EXPECT_EQ(shownIds(win()->tagList()).size(), 2u);

    static_cast<gui::DropdownList&>(element("dropdown_kits")).select("0", true, true);
    EXPECT_EQ(shownIds(win()->tagList()).size(), allTags);
    EXPECT_EQ(shownIds(win()->labelList()).size(), allLabels);
    EXPECT_EQ(shownIds(win()->playerList()).size(), allPlayers);
    EXPECT_FALSE(ws().taggingState().tagAndDescribe.filter_kit_id.has_value());

    // A stored kit deleted since leaves the dropdown on "EMPTY" and keeps the stored id.
    ws().taggingState().tagAndDescribe.filter_kit_id = 9999;
    describe(makeEvent("Foul"));
    EXPECT_EQ(static_cast<gui::DropdownList&>(element("dropdown_kits")).getSelectedKey(), "0");
    EXPECT_FALSE(win()->kitId().has_value());
    EXPECT_EQ(shownIds(win()->tagList()).size(), allTags);
    EXPECT_EQ(ws().taggingState().tagAndDescribe.filter_kit_id, Optional<i64>(9999));
}

TEST_F(TagAndDescribe, ThePlayerFilterAndTheMarks) {
    program->settings().tag_and_describe_automatically_assign_team = false;
    describe(makeEvent("Shot"));
    const std::size_t allPlayers = shownIds(win()->playerList()).size();
    static_cast<gui::CheckBox&>(element("cb_filter_players")).setState(true);
    frames(1);
    EXPECT_TRUE(ws().taggingState().tagAndDescribe.filter_players);
    EXPECT_EQ(shownIds(win()->playerList()).size(), allPlayers) << "no team: every player";

    win()->setTeam(team("Reds"));
    win()->toggleMarkedPlayer(player("Cid"));
    std::vector<EntityId> shown = shownIds(win()->playerList());
    std::sort(shown.begin(), shown.end());
    std::vector<EntityId> expected{player("Ann"), player("Bea"), player("Cid")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << "the team's players and the marked one";

    const auto iconColor = [&](const PlayerID& id) {
        const auto key = win()->playerList().state().findItem(id);
        EXPECT_TRUE(key.has_value());
        std::vector<gui::Image*> images;
        if (key) collect(*win()->playerList().state().itemWidgets.at(*key).button, images);
        return images.empty() ? Vec4f{} : images.back()->getColor();
    };
    const Vec4f accent = program->guiRoot()->getColor("accent");
    EXPECT_EQ(iconColor(player("Cid")), (Vec4f{accent.x, accent.y, accent.z, 1.0f}));
    EXPECT_EQ(iconColor(player("Ann")), (Vec4f{1.0f, 1.0f, 1.0f, 0.2f}));
    // Two right clicks: unmarked again, and he leaves the team's list.
    win()->toggleMarkedPlayer(player("Cid"));
    EXPECT_FALSE(ws().taggingState().tagAndDescribe.marked_players.contains(player("Cid").value));
    EXPECT_EQ(shownIds(win()->playerList()).size(), 2u);
    win()->setFilterPlayers(false);
    EXPECT_EQ(iconColor(player("Cid")), (Vec4f{1.0f, 1.0f, 1.0f, 0.2f}));
}

}  // namespace
