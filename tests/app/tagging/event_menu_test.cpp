// The event menu of the tagging editor and the edits it offers on several events at once: the
// menu's rows as a table and as built for a right click, the pickers' results on live events, the
// stream selector, and the clip names the name builder's tokens make.

#include <gtest/gtest.h>

#include "tagging_transfer_support.h"

#include "cards/name_builder/name_builder_rules.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_view.h"
#include "categories/tagging/event_edits/event_edit_slots.h"
#include "categories/tagging/event_edits/event_menu.h"
#include "categories/tagging/selected_tags_ops.h"
#include "categories/tagging/stream_selector.h"
#include "categories/tagging/tag_clip_name.h"
#include "categories/tagging/undo_history.h"
#include "cards/video_player/video_player.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/text.h"
#include "workspace/labels.h"
#include "workspace/media_rows.h"
#include "workspace/players.h"
#include "workspace/teams.h"

namespace taggingtest {
namespace eventmenutest {

using namespace categories::tagging;
using tagging_data::EntityHandle;

std::vector<u32> rowIds(const std::vector<EventMenuRow>& rows, std::vector<bool>* enabled = nullptr) {
    std::vector<u32> ids;
    for (const EventMenuRow& row : rows) {
        if (row.kind == EventMenuRowKind::title || row.kind == EventMenuRowKind::separator) continue;
        for (const EventMenuItem& item : row.items) {
            ids.push_back(static_cast<u32>(item.id));
            if (enabled) enabled->push_back(item.enabled);
        }
    }
    return ids;
}

TEST(EventMenuTable, RowsFollowTheCountAndWhatTheTargetsCarry) {
    struct Case {
        std::string name;
        std::size_t count;
        bool singleValid;
        EventMenuFlags flags;
        std::vector<u32> ids;
        // Tag and describe, then select range.
        std::vector<bool> editEnabled;
    };
    const std::vector<Case> cases{
        {"three bare events", 3, false, {}, {1000, 3, 4, 5, 9, 1, 2, 12, 13, 11, 16}, {false, false}},
        {"two with a team", 2, false, {false, false, true, false}, {1000, 3, 4, 5, 9, 8, 1, 2, 12, 13, 11, 16},
         {false, false}},
        {"one carrying everything", 1, true, {true, true, true, true},
         {3, 4, 5, 9, 6, 7, 8, 10, 1, 2, 12, 13, 11, 14, 15, 16}, {true, true}},
        {"one stale", 1, false, {}, {3, 4, 5, 9, 1, 2, 12, 13, 11, 14, 15, 16}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<EventMenuRow> rows = eventMenuRows(c.count, c.singleValid, c.flags);
        std::vector<bool> enabled;
        const std::vector<u32> ids = rowIds(rows, &enabled);
        EXPECT_EQ(ids, c.ids);
        const auto describe = std::find(ids.begin(), ids.end(), 1u) - ids.begin();
        EXPECT_EQ(enabled[describe], c.editEnabled[0]);
        EXPECT_EQ(enabled[describe + 1], c.editEnabled[1]);
        // The caller's entries come right before REMOVE; a red grid is there only for removals.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[rows.size() - 2].kind, EventMenuRowKind::extension);
        for (const EventMenuRow& row : rows) {
            if (row.kind == EventMenuRowKind::grid) {
                EXPECT_FALSE(row.items.empty());
            }
        }
    }
    EXPECT_EQ(eventMenuCountText("* items selected", 3), "3 items selected");
    EXPECT_EQ(eventMenuCountText("no star", 3), "no star");
}

TEST(TagClipNameLists, CutAfterSixtyCodePointsWithoutSplittingASequence) {
    const std::string sixty(60, 'a');
    EXPECT_EQ(cutTagClipNameList(sixty), sixty);
    EXPECT_EQ(cutTagClipNameList(sixty + "b"), sixty + "(...)");
    // Two-byte letters: sixty of them are 120 bytes and stay whole.
    std::string accents;
    for (int i = 0; i < 61; ++i) accents += "\xC3\xA9";
    const std::string cut = cutTagClipNameList(accents);
    EXPECT_EQ(cut, accents.substr(0, 120) + "(...)");
    EXPECT_EQ(cutTagClipNameList("\xF0\x9F\x98\x80" + sixty, 60), "\xF0\x9F\x98\x80" + sixty.substr(0, 59) + "(...)");
}

// The editor on the 12 s video with tags, players, teams and labels in the workspace.
class EventMenuTest : public TaggingTransferProgram {
protected:
    void SetUp() override {
        TaggingTransferProgram::SetUp();
        if (HasFatalFailure()) return;
        openEditor();
        if (HasFatalFailure()) return;
        shot = saveTag("Shot");
        pass = saveTag("Pass");
        home = saveTeam("Home");
        away = saveTeam("Away");
    }

    db::TagData saveTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        tag.color = {0.2f, 0.6f, 0.9f};
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return tag;
    }
    db::TeamData saveTeam(const std::string& name) {
        db::TeamData team;
        team.name = name;
        EXPECT_TRUE(workspace::teamSave(ws(), team));
        return team;
    }
    db::PlayerData savePlayer(const std::string& name, Optional<Uuid> team = {}, Optional<Uuid> uuid = {}) {
        db::PlayerData player;
        player.name = name;
        if (team) player.team_uuid = *team;
        if (uuid) player.uuid = *uuid;
        EXPECT_TRUE(workspace::playerSave(ws(), player));
        return player;
    }
    db::LabelData saveLabel(const std::string& name) {
        db::LabelData label;
        label.name = name;
        EXPECT_TRUE(workspace::labelSave(ws(), label));
        return label;
    }

    EntityHandle addEvent(const db::TagData& tag, float start, float end, tagging_data::TagEntity event = {}) {
        event.tag = tag.uuid;
        event.timeStart = start;
        event.timeEnd = end;
        const EntityHandle handle = editor()->tagging().addEntity(std::move(event));
        editor()->tagging().markChanged();
        editor()->rebuildTimeline();
        return handle;
    }
    tagging_data::TagEntity& event(EntityHandle handle) {
        tagging_data::TagEntity* found = editor()->tagging().entities.find(handle);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    Shared<gui::ContextMenu> openMenu() {
        return std::static_pointer_cast<gui::ContextMenu>(editor()->eventMenu().lock());
    }
    // The entries' ids with their enabled state, grid buttons by their place in the row.
    std::vector<std::pair<u32, gui::Button*>> menuButtons(gui::ContextMenu& menu) {
        std::vector<std::pair<u32, gui::Button*>> buttons;
        gui::Grid* grid = nullptr;
        std::size_t inGrid = 0;
        for (const gui::ContextMenu::Entry& entry : menu.entries()) {
            if (entry.separator) continue;
            if (entry.buttonRow) {
                grid = entry.buttonRow;
                inGrid = 0;
            }
            if (entry.button) {
                grid = nullptr;
                buttons.emplace_back(entry.id, entry.button);
                continue;
            }
            // Each button of a grid sits in a cell of its own.
            if (grid) {
                const Shared<gui::Widget>& cell = grid->children.at(inGrid++);
                buttons.emplace_back(entry.id, static_cast<gui::Button*>(cell->children.front().get()));
            }
        }
        return buttons;
    }
    std::vector<u32> menuIds(gui::ContextMenu& menu) {
        std::vector<u32> ids;
        for (const auto& [id, button] : menuButtons(menu)) ids.push_back(id);
        return ids;
    }
    gui::Button* menuButton(gui::ContextMenu& menu, u32 id) {
        for (const auto& [entry, button] : menuButtons(menu))
            if (entry == id) return button;
        return nullptr;
    }
    std::size_t snapshots() { return editor()->core().history().size(); }

    db::TagData shot;
    db::TagData pass;
    db::TeamData home;
    db::TeamData away;
};

TEST_F(EventMenuTest, TheMenuCountsTheSelectionAndTheClickedEventOnce) {
    const EntityHandle a = addEvent(shot, 1.0f, 2.0f);
    const EntityHandle b = addEvent(shot, 3.0f, 4.0f);
    const EntityHandle c = addEvent(pass, 5.0f, 6.0f);
    editor()->setInstanceSelected(a, true);
    editor()->setInstanceSelected(b, true);
    const std::size_t before = snapshots();

    // An unselected event with two selected: three targets.
    editor()->showEventContextMenu(c);
    Shared<gui::ContextMenu> menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuIds(*menu), (std::vector<u32>{1000, 3, 4, 5, 9, 1, 2, 12, 13, 11, 16}));
    EXPECT_EQ(menuButton(*menu, 1000)->label().getText(), "3 items selected");
    EXPECT_FALSE(menuButton(*menu, 1)->isEnabled());
    EXPECT_FALSE(menuButton(*menu, 2)->isEnabled());
    EXPECT_TRUE(menuButton(*menu, 12)->isEnabled());

    // A selected event is not counted twice.
    editor()->showEventContextMenu(a);
    menu = openMenu();
    EXPECT_EQ(menuButton(*menu, 1000)->label().getText(), "2 items selected");

    // Closing without a choice changes nothing and takes no undo snapshot.
    EventMenuState state{{a, b}, shot.uuid, {}};
    editor()->onEventContextMenuChoice(0, state);
    EXPECT_EQ(snapshots(), before);

    // "Select all of this type" with several targets takes the clicked event's tag.
    editor()->deselectAll();
    EventMenuState several{{a, c}, pass.uuid, {}};
    editor()->onEventContextMenuChoice(static_cast<u32>(EventMenuId::selectAllOfTag), several);
    const std::vector<EntityHandle> selected = editor()->selectedEventHandles();
    EXPECT_EQ(selected, (std::vector<EntityHandle>{c}));
}

TEST_F(EventMenuTest, OneEventCarryingEverythingGetsTheRedRowAndTheDrawingEntries) {
    const db::PlayerData player = savePlayer("Ann");
    const db::LabelData label = saveLabel("Header");
    tagging_data::TagEntity carrying;
    carrying.players = {player.uuid};
    carrying.labels = {{label.uuid, {}}};
    carrying.team = home.uuid;
    carrying.commentId = editor()->tagging().addComment("Far post");
    const EntityHandle full = addEvent(shot, 1.0f, 2.0f, carrying);
    editor()->showEventContextMenu(full);
    Shared<gui::ContextMenu> menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuIds(*menu), (std::vector<u32>{3, 4, 5, 9, 6, 7, 8, 10, 1, 2, 12, 13, 11, 14, 15, 16}));
    EXPECT_TRUE(menuButton(*menu, 1)->isEnabled());
    EXPECT_TRUE(menuButton(*menu, 2)->isEnabled());
}

TEST_F(EventMenuTest, TheTimelinesOwnEntriesAreClaimedAndOnlyRedraw) {
    const EntityHandle a = addEvent(shot, 1.0f, 2.0f);
    editor()->setInstanceSelected(a, true);
    // 1.6 s on the view's frames.
    TimelineView* view = editor()->bottomBar()->view();
    ASSERT_NE(view, nullptr);
    view->seekFrame(static_cast<u32>(1.6f * view->fps() + 0.5f), false);
    frames(2);
    TimelineEntity* bar = editor()->eventIndex().entityOf(a);
    ASSERT_NE(bar, nullptr);
    editor()->bottomBar()->onEntityContext(bar);
    Shared<gui::ContextMenu> menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<u32> ids = menuIds(*menu);
    const std::vector<u32> tail(ids.end() - 4, ids.end());
    EXPECT_EQ(tail, (std::vector<u32>{11000, 11001, 11002, 16}));
    const u32 redraws = editor()->redrawRequests();
    menuButton(*menu, 11000)->click();
    frames(3);
    EXPECT_GT(editor()->redrawRequests(), redraws);
    // The timeline moved the selected bar's start to the cursor.
    EXPECT_NEAR(bar->start, 1.6f, 0.25f);
    EXPECT_FLOAT_EQ(bar->end, 2.0f);
    EXPECT_EQ(editor()->eventEditSlots().playersPopup, nullptr);
}

TEST_F(EventMenuTest, CommentsAreInternedAndThePopupStartsWithTheOneEventsText) {
    const i32 used = editor()->tagging().addComment("Far post");
    tagging_data::TagEntity commented;
    commented.commentId = used;
    const EntityHandle a = addEvent(shot, 1.0f, 2.0f, commented);
    const EntityHandle b = addEvent(shot, 3.0f, 4.0f, commented);
    const EntityHandle c = addEvent(shot, 5.0f, 6.0f);

    editor()->setCommentOfEvents({a});
    ASSERT_NE(editor()->eventEditSlots().textPopup, nullptr);
    EXPECT_EQ(editor()->eventEditSlots().textPopup->editBox()->getText(), "Far post");
    // Two events start empty even when they agree.
    editor()->setCommentOfEvents({a, b});
    EXPECT_EQ(editor()->eventEditSlots().textPopup->editBox()->getText(), "");

    editor()->onCommentEntered({c}, "Far post");
    EXPECT_EQ(event(c).commentId, Optional<i32>(used));
    editor()->onCommentEntered({b}, "Near post");
    EXPECT_NE(event(b).commentId, Optional<i32>(used));
    std::string text;
    ASSERT_TRUE(editor()->tagging().findComment(*event(b).commentId, text));
    EXPECT_EQ(text, "Near post");

    // Undo takes both quick edits back (they share the undo point taken before the first).
    frames(2);
    ASSERT_TRUE(editor()->undo());
    std::vector<std::string> comments;
    for (const tagging_data::EntityRef& ref : editor()->tagging().entitiesByTime()) {
        const tagging_data::TagEntity* restored = editor()->tagging().entities.find(ref.handle);
        std::string restoredText;
        if (restored->commentId) editor()->tagging().findComment(*restored->commentId, restoredText);
        comments.push_back(restoredText);
    }
    EXPECT_EQ(comments, (std::vector<std::string>{"Far post", "Far post", ""}));
}

TEST_F(EventMenuTest, PlayersLabelsAndTeamsReachEveryLiveEventByTheDocumentsRules) {
    const db::PlayerData a = savePlayer("A", home.uuid);
    const db::PlayerData b = savePlayer("B", away.uuid);
    const db::PlayerData c = savePlayer("C");
    const db::PlayerData d = savePlayer("D");
    const db::LabelData l1 = saveLabel("L1");
    const db::LabelData l2 = saveLabel("L2");
    const EntityId idA{*a.id}, idB{*b.id}, idC{*c.id};

    tagging_data::TagEntity holdingA;
    holdingA.players = {a.uuid};
    holdingA.labels = {{l1.uuid, "kept"}};
    const EntityHandle first = addEvent(shot, 1.0f, 2.0f, holdingA);
    const EntityHandle second = addEvent(shot, 3.0f, 4.0f);
    tagging_data::TagEntity withTeam;
    withTeam.team = away.uuid;
    const EntityHandle third = addEvent(shot, 5.0f, 6.0f, withTeam);

    editor()->addPlayersToEvents({first, second, third}, {idA, idB});
    EXPECT_EQ(event(first).players, (std::vector<Uuid>{a.uuid, b.uuid}));
    EXPECT_EQ(event(second).players, (std::vector<Uuid>{a.uuid, b.uuid}));
    // Team-less events take the first chosen player's team; a team stays.
    EXPECT_EQ(event(first).team, Optional<Uuid>(home.uuid));
    EXPECT_EQ(event(second).team, Optional<Uuid>(home.uuid));
    EXPECT_EQ(event(third).team, Optional<Uuid>(away.uuid));

    // A first player without a team gives none, even when a later one has one.
    const EntityHandle fourth = addEvent(pass, 7.0f, 8.0f);
    editor()->addPlayersToEvents({fourth}, {idC, idA});
    EXPECT_FALSE(event(fourth).team.has_value());

    // Removing B of A, B, C, D keeps the others' order.
    event(fourth).players = {a.uuid, b.uuid, c.uuid, d.uuid};
    editor()->onPlayerToRemoveChosen({fourth}, static_cast<u32>(b.id->value));
    EXPECT_EQ(event(fourth).players, (std::vector<Uuid>{a.uuid, c.uuid, d.uuid}));

    // Labels: one held already keeps its place and metadata, no uuid twice.
    editor()->onLabelsToAddChosen({first}, {EntityId{*l1.id}, EntityId{*l2.id}, idA});
    ASSERT_EQ(event(first).labels.size(), 2u);
    EXPECT_EQ(event(first).labels[0], (tagging_data::LabelRef{l1.uuid, "kept"}));
    EXPECT_EQ(event(first).labels[1], (tagging_data::LabelRef{l2.uuid, ""}));
    editor()->onLabelToRemoveChosen({first}, static_cast<u32>(l1.id->value));
    EXPECT_EQ(event(first).labels, (std::vector<tagging_data::LabelRef>{{l2.uuid, ""}}));

    // A stale handle is skipped, ids of another kind change nothing.
    const tagging_data::EntityHandle removed[] = {second};
    editor()->tagging().removeEntities(removed);
    editor()->onTeamChosen({first, second, third}, EntityId{*home.id});
    EXPECT_EQ(event(third).team, Optional<Uuid>(home.uuid));
    editor()->onTeamChosen({first}, idA);
    EXPECT_EQ(event(first).team, Optional<Uuid>(home.uuid));
    // Every changed event is selected.
    const std::vector<EntityHandle> selected = editor()->selectedEventHandles();
    EXPECT_NE(std::find(selected.begin(), selected.end(), third), selected.end());
}

TEST_F(EventMenuTest, RemoveMenusListUuidsInByteOrderAndSkipMissingRows) {
    Uuid low;
    low.bytes = {0x01, 1, 1, 1, 1, 1, 0x41, 1, 0x81, 1, 1, 1, 1, 1, 1, 1};
    Uuid high = low;
    high.bytes[0] = 0x02;
    Uuid gone = low;
    gone.bytes[0] = 0x00;
    const db::PlayerData zed = savePlayer("Zed", {}, low);
    const db::PlayerData abe = savePlayer("Abe", {}, high);
    tagging_data::TagEntity first;
    first.players = {high, gone};
    tagging_data::TagEntity second;
    second.players = {low};
    const EntityHandle a = addEvent(shot, 1.0f, 2.0f, first);
    const EntityHandle b = addEvent(shot, 3.0f, 4.0f, second);
    editor()->showRemovePlayerMenu({a, b});
    Shared<gui::ContextMenu> menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuIds(*menu), (std::vector<u32>{static_cast<u32>(zed.id->value), static_cast<u32>(abe.id->value)}));

    // Nothing carried: no menu. Row 0: nothing changes.
    editor()->eventMenu().close();
    const EntityHandle bare = addEvent(shot, 5.0f, 6.0f);
    editor()->showRemoveLabelMenu({bare});
    EXPECT_EQ(openMenu(), nullptr);
    const std::size_t before = snapshots();
    editor()->onPlayerToRemoveChosen({a, b}, 0);
    EXPECT_EQ(snapshots(), before);
    EXPECT_EQ(event(b).players, (std::vector<Uuid>{low}));
}

TEST_F(EventMenuTest, ADismissedPickerChangesNothingAndAConfirmResumesPlayback) {
    const db::PlayerData ann = savePlayer("Ann");
    const EntityHandle a = addEvent(shot, 1.0f, 2.0f);
    Shared<VideoPlayer> player = editor()->lockVideoPlayer();
    ASSERT_NE(player, nullptr);
    player->setPaused(false);
    ASSERT_TRUE(player->isPlaying());
    editor()->pauseVideo();

    editor()->pickPlayersForEvents({a});
    ASSERT_NE(editor()->eventEditSlots().playersPopup, nullptr);
    editor()->eventEditSlots().playersPopup->close();
    frames(2);
    EXPECT_EQ(editor()->eventEditSlots().playersPopup, nullptr);
    EXPECT_TRUE(event(a).players.empty());
    EXPECT_FALSE(player->isPlaying());

    editor()->pickPlayersForEvents({a});
    ASSERT_NE(editor()->eventEditSlots().playersPopup, nullptr);
    editor()->eventEditSlots().playersPopup->confirm({EntityId{*ann.id}});
    EXPECT_TRUE(framesUntil([&] { return editor()->eventEditSlots().playersPopup == nullptr; }));
    EXPECT_EQ(event(a).players, (std::vector<Uuid>{ann.uuid}));
    EXPECT_TRUE(player->isPlaying());
    player->setPaused(true);
}

TEST_F(EventMenuTest, ChangingTheTagMovesTheEventsToItsRowAndKeepsEverythingElse) {
    const db::PlayerData ann = savePlayer("Ann");
    const db::LabelData label = saveLabel("Header");
    tagging_data::TagEntity carrying;
    carrying.players = {ann.uuid};
    carrying.labels = {{label.uuid, "left"}};
    carrying.team = home.uuid;
    carrying.commentId = editor()->tagging().addComment("Far post");
    std::vector<EntityHandle> moved;
    for (float start : {1.0f, 3.0f, 5.0f}) moved.push_back(addEvent(shot, start, start + 1.0f, carrying));
    const EntityHandle other = addEvent(pass, 7.0f, 8.0f);
    std::vector<tagging_data::TagEntity> before;
    for (const EntityHandle& handle : moved) before.push_back(event(handle));

    editor()->onTagChosen(moved, EntityId{*pass.id});
    frames(2);
    const Optional<u32> passRow = editor()->rowOfTag(*pass.id);
    ASSERT_TRUE(passRow.has_value());
    EXPECT_FALSE(editor()->rowOfTag(*shot.id).has_value());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        tagging_data::TagEntity expected = before[i];
        expected.tag = pass.uuid;
        EXPECT_EQ(event(moved[i]), expected);
        TimelineEntity* bar = editor()->eventIndex().entityOf(moved[i]);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(editor()->timeline().trackIndex(bar->track), *passRow);
    }
    EXPECT_NE(editor()->eventIndex().entityOf(other), nullptr);
}

// The editor with the 12 s video as its own stream and angles attached.
class StreamChoiceTest : public EventMenuTest {};

TEST_F(StreamChoiceTest, OneStreamAnswersAtOnceAndTheSelectorAnswersTheTickedOnesInOrder) {
    std::vector<StreamSelectorResult> answers;
    editor()->chooseStreams([&](StreamSelectorResult result) { answers.push_back(std::move(result)); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].streams.size(), 1u);
    EXPECT_EQ(editor()->selectedTagsOps().streamSelector(), nullptr);

    // Two angles: one with a name, one without, which shows its media's name.
    const MediaID video = *editor()->tagging().resolveMediaId(ws());
    MediaDescription row;
    ASSERT_TRUE(workspace::mediaGetDescription(ws(), video, row));
    editor()->tagging().attachedStreams.emplace_back(row.uuid.uuid, "Side", 1.0f);
    editor()->tagging().attachedStreams.emplace_back(row.uuid.uuid, "", 2.0f);
    answers.clear();
    editor()->chooseStreams([&](StreamSelectorResult result) { answers.push_back(std::move(result)); });
    StreamSelector* selector = editor()->selectedTagsOps().streamSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(answers.empty());
    const std::vector<gui::CheckBox*>& boxes = selector->boxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (gui::CheckBox* box : boxes) EXPECT_TRUE(box->getState());
    EXPECT_EQ(boxes[1]->labelWidget()->getText(), "Side");
    EXPECT_EQ(boxes[2]->labelWidget()->getText(), row.name);
    EXPECT_TRUE(selector->confirmButton()->isEnabled());
    for (gui::CheckBox* box : boxes) box->setState(false);
    frames(1);
    EXPECT_FALSE(selector->confirmButton()->isEnabled());
    boxes[1]->setState(true);
    frames(1);
    EXPECT_TRUE(selector->confirmButton()->isEnabled());
    boxes[2]->setState(true);
    frames(1);

    selector->confirm();
    frames(2);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].streams.size(), 2u);
    EXPECT_EQ(answers[0].streams[0].name, "Side");
    EXPECT_FLOAT_EQ(answers[0].streams[1].timeShift, 2.0f);
    EXPECT_EQ(editor()->selectedTagsOps().streamSelector(), nullptr);
}

TEST_F(StreamChoiceTest, AGoneOwnerOnlyClosesThePopup) {
    std::vector<tagging_data::AttachedStream> streams{{Uuid::random(), "master", 0.0f}, {Uuid::random(), "", 0.0f}};
    auto selector = std::make_unique<StreamSelector>(*program->guiRoot(), StreamSelector::Params{&ws(), streams});
    // A deleted media: no text, and the stream can still be chosen.
    EXPECT_EQ(selector->boxes()[1]->labelWidget()->getText(), "");
    bool closed = false;
    selector->onDone = [&closed] { closed = true; };
    int answered = 0;
    {
        WatcherMaster owner;
        selector->setOnResult(owner, [&answered](StreamSelectorResult) { ++answered; });
    }
    selector->confirm();
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(closed);
}

// Clip names from a workspace and a document, without the editor.
class TagClipNameTest : public TaggingProgram {
protected:
    NameBuilderRules rules(std::vector<std::string> tokens) {
        NameBuilderRules made;
        for (const std::string& token : tokens) made.args.push_back({token, {}, {}, {}, true, false});
        return made;
    }
    std::string name(const NameBuilderRules& rules, bool newlines, EntityHandle handle) {
        EntityCache cache = EntityCache::create(ws());
        return buildTagClipName({ws(), cache, document}, "match.mp4", rules, newlines, handle, 3);
    }
    db::TaggingData document;
};

TEST_F(TagClipNameTest, TokensMakeTheNameOfTheEventsClip) {
    db::TagData shotTag;
    shotTag.name = "Shot";
    ASSERT_TRUE(workspace::tagSave(ws(), shotTag));
    std::vector<Uuid> players;
    for (const char* playerName : {"A", "B"}) {
        db::PlayerData player;
        player.name = playerName;
        ASSERT_TRUE(workspace::playerSave(ws(), player));
        players.push_back(player.uuid);
    }
    std::vector<tagging_data::LabelRef> labels;
    for (const char* labelName : {"Pass", "Shot", "Foul"}) {
        db::LabelData label;
        label.name = labelName;
        ASSERT_TRUE(workspace::labelSave(ws(), label));
        labels.push_back({label.uuid, std::string(labelName) == "Shot" ? "on target" : ""});
    }
    tagging_data::TagEntity event;
    event.tag = shotTag.uuid;
    event.timeStart = 65.5f;
    event.timeEnd = 72.0f;
    event.players = players;
    event.labels = labels;
    const EntityHandle handle = document.addEntity(event);

    NameBuilderRules plain = rules({"tag_name", "time_range", "player_name"});
    EXPECT_EQ(name(plain, false, handle), "[Shot] [1:05 - 1:12] A, B");
    plain.args[0].brackets_disabled = true;
    EXPECT_EQ(name(plain, false, handle), "Shot [1:05 - 1:12] A, B");
    EXPECT_EQ(name(rules({"label_name"}), false, handle), "Pass, Shot: on target, Foul");

    NameBuilderRules broken = rules({"tag_name", "__newline__", "media_name", "__video_index__"});
    EXPECT_EQ(name(broken, true, handle), "[Shot] \n[match.mp4] 3");
    EXPECT_EQ(name(broken, false, handle), "[Shot] [match.mp4] 3");
    NameBuilderRules disabled = rules({"__custom_text__", "tag_name"});
    disabled.args[0].custom = "Ours";
    EXPECT_EQ(name(disabled, false, handle), "Ours [Shot]");
    disabled.args[0].enabled = false;
    EXPECT_EQ(name(disabled, false, handle), "[Shot]");

    // Long player lists are cut after sixty code points.
    tagging_data::TagEntity crowded = event;
    crowded.players.clear();
    for (int i = 0; i < 4; ++i) {
        db::PlayerData player;
        player.name = std::string(20, static_cast<char>('k' + i));
        ASSERT_TRUE(workspace::playerSave(ws(), player));
        crowded.players.push_back(player.uuid);
    }
    const EntityHandle crowdedHandle = document.addEntity(crowded);
    const std::string cut = name(rules({"player_name"}), false, crowdedHandle);
    EXPECT_EQ(cut.size(), 60u + 5u);
    EXPECT_EQ(cut.substr(60), "(...)");

    const tagging_data::EntityHandle gone[] = {handle};
    document.removeEntities(gone);
    EXPECT_EQ(name(plain, false, handle), "");
}

}  // namespace eventmenutest
}  // namespace taggingtest
