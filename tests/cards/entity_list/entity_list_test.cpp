// The entity list over a real workspace: stored orders, the search, the id filter, creation of
// each kind, the new-report hook, destruction, and what a refresh costs on 2,000 players.

#include <algorithm>

#include "../statement_counter.h"
#include "entity_list_test_support.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "support/log_capture.h"
#include "util/json/parse_object.h"
#include "util/sdl/window_event.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/transaction.h"

namespace {

using entity_list_test::SignalLog;
using exporter3::EntityKind;

class EntityListTest : public entity_list_test::ListFixture {
protected:
    void TearDown() override {
        EntityList::destroy(list);
        entity_list::setNewReportHooks({});
        ListFixture::TearDown();
    }

    TagID addTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        EXPECT_TRUE(workspace::tagSave(*ws, tag));
        return *tag.id;
    }
    PlayerID addPlayer(const std::string& name) {
        db::PlayerData player;
        player.name = name;
        EXPECT_TRUE(workspace::playerSave(*ws, player));
        return *player.id;
    }

    void make(EntityKind kind, Func<void(EntityList::Params&)> adjust = {}) {
        EntityList::Params params;
        params.workspace = ws.get();
        params.parent = panel.get();
        params.setKind(kind);
        if (adjust) adjust(params);
        list = EntityList::create(std::move(params));
        log.attach(list.signals(), watchers);
        frame();
    }

    // The names of the listed entities in slot order.
    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const EntityList::ItemSlot& slot : list.state().itemRecords)
            if (slot.live) names.push_back(slot.record.name.value_or("<none>"));
        return names;
    }
    // The names of the shown rows in the order the container holds them.
    std::vector<std::string> shownNames() const {
        EntityList::P& p = list.state();
        std::vector<std::string> names;
        Shared<gui::Flow> rows = p.container.lock();
        for (const Shared<gui::Widget>& child : rows->children) {
            for (const auto& [key, widget] : p.itemWidgets)
                if (widget.button == child) names.push_back(p.itemRecords[key.slot].record.name.value_or("<none>"));
        }
        return names;
    }

    EntityList list;
    SignalLog log;
};

TEST_F(EntityListTest, StoredSortModeAppliesAtOnceAndChoicesAreStored) {
    for (const char* name : {"b", "A", "a", " a"}) addTag(name);
    host.settings.lists_sort_mode2.modes[EntityKind::Tag] = SortMode::NameZA;
    host.settings.lists_sort_mode2.defaultMode = SortMode::DateNewestToOldest;
    make(EntityKind::Tag);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"b", "A", "a", " a"}));

    list.state().onSortChoice(102);  // A...Z
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"A", "a", " a", "b"}));
    EXPECT_EQ(host.settings.lists_sort_mode2.modes.at(EntityKind::Tag), SortMode::NameAZ);
    list.state().onSortChoice(100);  // newest first
    EXPECT_EQ(listedNames(), (std::vector<std::string>{" a", "a", "A", "b"}));
    list.state().onSortChoice(7);  // not a sort entry
    EXPECT_EQ(host.settings.lists_sort_mode2.modes.at(EntityKind::Tag), SortMode::DateNewestToOldest);
    EntityList::destroy(list);

    // A player list without a member of its own starts oldest first, and a choice made while it
    // shows nothing goes to "default".
    make(EntityKind::Player);
    EXPECT_EQ(list.state().sortMode, SortMode::DateOldestToNewest);
    list.state().onSortChoice(103);
    EXPECT_EQ(host.settings.lists_sort_mode2.defaultMode, Optional<SortMode>(SortMode::NameZA));
    EXPECT_FALSE(host.settings.lists_sort_mode2.modes.contains(EntityKind::Player));
    EXPECT_TRUE(host.settings.modified);
}

TEST_F(EntityListTest, SearchFoldsCaseAndHiddenSelectionShowsAgain) {
    for (const char* name : {"xx\xC3\xA4"
                             "b",
                             "ab", "\xCE\xA9mega", "\xD4\x81z"})
        addPlayer(name);
    std::vector<EntityId> activated;
    make(EntityKind::Player, [&activated](EntityList::Params& p) {
        p.onActivate = [&activated](const EntityId& id) { activated.push_back(id); };
    });
    EntityList::P& p = list.state();
    p.select(EntityId(PlayerID{2}));

    p.setSearchText(
        "\xC3\x84"
        "B");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"xx\xC3\xA4"
                                                     "b"});
    p.setSearchText("\xCF\x89");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"\xCE\xA9mega"});
    p.setSearchText("\xD4\x80");
    EXPECT_TRUE(shownNames().empty());

    // The selected "ab" is hidden by the search but stays selected, and shows so when cleared.
    p.setSearchText("xx");
    EXPECT_TRUE(p.isSelected(EntityId(PlayerID{2})));
    p.setSearchText("");
    frame();
    EXPECT_EQ(shownNames().size(), 4u);
    for (const auto& [key, widget] : p.itemWidgets) {
        const bool selected = p.itemRecords[key.slot].record.id == EntityId(PlayerID{2});
        EXPECT_FLOAT_EQ(widget.button->backgroundColor().w, selected ? 0.5f : 0.05f);
    }

    // Enter picks the single shown row alone and hands it on; with two rows it does nothing.
    p.setSearchText("a");
    p.onSearchSubmit();
    EXPECT_TRUE(activated.empty());
    p.setSearchText("mega");
    p.onSearchSubmit();
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0], EntityId(PlayerID{3}));
    EXPECT_EQ(p.selection.size(), 1u);
}

TEST_F(EntityListTest, IdFilterAndPlaceholder) {
    for (const char* name : {"One", "Two", "Three"}) addPlayer(name);
    make(EntityKind::Player, [](EntityList::Params& p) {
        p.emptyPlaceholder = true;
        p.allowCreate = true;
    });
    list.setIdFilter({EntityId(PlayerID{1}), EntityId(PlayerID{3}), EntityId(PlayerID{99})});
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"One", "Three"}));
    list.setIdFilter({});
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"One", "Three", "Two"}));
    EXPECT_TRUE(list.state().emptyPlaceholder.expired());

    // Nothing matches: the placeholder appears only without a search text.
    list.setIdFilter({EntityId(PlayerID{99})});
    EXPECT_FALSE(list.state().emptyPlaceholder.expired());
    list.state().setSearchText("zzz");
    EXPECT_TRUE(list.state().emptyPlaceholder.expired());
}

struct CreateCase {
    EntityKind kind;
    std::size_t alternative;
};

TEST_F(EntityListTest, CreatesEachKindAndRefuses) {
    const CreateCase cases[] = {
        {EntityKind::CodingBoard, entity_id_index::CodingBoard},
        {EntityKind::Comment, entity_id_index::Comment},
        {EntityKind::Kit, entity_id_index::Kit},
        {EntityKind::Label, entity_id_index::Label},
        {EntityKind::Match, entity_id_index::Match},
        {EntityKind::Player, entity_id_index::Player},
        {EntityKind::Report, entity_id_index::Report},
        {EntityKind::TagGroup, entity_id_index::TagGroup},
        {EntityKind::Tag, entity_id_index::Tag},
        {EntityKind::Tagging, entity_id_index::Tagging},
        {EntityKind::Team, entity_id_index::Team},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(exporter3::kindIdField(c.kind));
        log.lines.clear();
        make(c.kind);
        list.state().onNameEntered(c.kind, "");
        EXPECT_TRUE(log.lines.empty()) << "an empty name creates nothing";
        list.state().onNameEntered(c.kind, "Fresh");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("created ", 0), 0u);
        // The new entity carries the alternative its kind's lists use, and the refresh shows it.
        const std::vector<EntityList::ItemSlot>& slots = list.state().itemRecords;
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(slots[0].record.id.index(), c.alternative);
        EXPECT_EQ(slots[0].record.name, Optional<std::string>("Fresh"));
        EntityList::destroy(list);
        panel->clearChildren();
    }
    // A new tag is white with its default time window.
    db::TagData tag;
    ASSERT_TRUE(workspace::tagGet(*ws, TagID{1}, tag));
    EXPECT_EQ(tag.color, (workspace::ColorRgb{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(tag.time_before, 5.0f);
    EXPECT_EQ(tag.time_after, 10.0f);

    log.lines.clear();
    make(EntityKind::Shortcut);
    LogCapture capture;
    list.state().onNameEntered(EntityKind::Shortcut, "Ctrl+K");
    EXPECT_NE(capture.take().find("GUI Notification: Failed to create"), std::string::npos);
    EXPECT_TRUE(log.lines.empty());
}

struct PromptCase {
    EntityKind kind;
    const char* proposal;
    std::size_t maxLength;
};

TEST_F(EntityListTest, NamePromptProposesTheKindsName) {
    const PromptCase cases[] = {
        {EntityKind::Match, "STATISTICS.DATA_TYPES.MATCH", 200},
        {EntityKind::Tag, "NEW_TAG", 60},
        {EntityKind::Comment, "NEW_COMMENT", 300},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.proposal);
        EntityList::destroy(list);
        panel->clearChildren();
        make(c.kind, [](EntityList::Params& p) { p.allowCreate = true; });
        ASSERT_NE(list.state().toolbar.createButton, nullptr);
        list.state().promptNewEntity();
        dialogs::PopupEditBox* prompt = list.state().namePrompt.get();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->editBox()->getText(), c.proposal);
        prompt->editBox()->setText(std::string(c.maxLength - 1, 'c'));
        prompt->checkLength();
        EXPECT_FALSE(prompt->isTooLong());
        prompt->editBox()->setText(std::string(c.maxLength, 'c'));
        prompt->checkLength();
        EXPECT_TRUE(prompt->isTooLong());
    }
    EntityList::P& p = list.state();
    p.namePrompt->finish("Pass the ball");
    runQueues();
    EXPECT_FALSE(p.namePrompt) << "the closed prompt is freed";
    EXPECT_EQ(listedNames(), std::vector<std::string>{"Pass the ball"});
}

// The statistics dialog through its hook: saved creates and announces a report, any answer frees
// the dialog on a later turn of the runner, and without a hook the answer is "not saved".
TEST_F(EntityListTest, NewReportDialogThroughTheHook) {
    struct FakeDialog : entity_list::NewReportDialogHandle {
        explicit FakeDialog(int& alive) : alive(alive) { ++alive; }
        ~FakeDialog() override { --alive; }
        int& alive;
    };
    int dialogsAlive = 0;
    Func<void(const entity_list::NewReportAnswer&)> answer;
    std::vector<std::string> reportNames;
    entity_list::NewReportHooks hooks;
    hooks.openDialog = [&](WatcherMaster&, gui::Widget&, Workspace&,
                           Func<void(const entity_list::NewReportAnswer&)> fn) {
        answer = std::move(fn);
        return uniqptr<entity_list::NewReportDialogHandle>(std::make_unique<FakeDialog>(dialogsAlive));
    };
    hooks.createReport = [&](Workspace&, const entity_list::NewReportAnswer& a) -> Optional<ReportID> {
        reportNames.push_back(a.name);
        return ReportID{41};
    };
    entity_list::setNewReportHooks(std::move(hooks));

    make(EntityKind::Report, [](EntityList::Params& p) { p.allowCreate = true; });
    EntityList::P& p = list.state();
    p.promptNewEntity();
    ASSERT_EQ(dialogsAlive, 1);
    answer(entity_list::NewReportAnswer{false, "Weekly", {}, true, true});
    EXPECT_EQ(reportNames, std::vector<std::string>{"Weekly"});
    EXPECT_EQ(log.lines, std::vector<std::string>{"created 41"});
    EXPECT_EQ(dialogsAlive, 1) << "not freed from inside its own answer";
    runQueues();
    EXPECT_EQ(dialogsAlive, 0);

    p.promptNewEntity();
    answer(entity_list::NewReportAnswer{});
    runQueues();
    EXPECT_EQ(dialogsAlive, 0);
    EXPECT_EQ(reportNames.size(), 1u) << "closing without saving creates nothing";

    entity_list::setNewReportHooks({});
    log.lines.clear();
    p.promptNewEntity();
    runQueues();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(p.newReportDialog);
}

TEST_F(EntityListTest, DestroyEmptiesTheHostAndRunsNoLaterCallback) {
    addPlayer("Keeper");
    make(EntityKind::Player);
    gui::makeChild<gui_test::TestWidget>(*panel);  // the owner's own widget in the host
    // A click whose callbacks are queued when the list goes.
    Shared<gui::Button> row = list.state().itemWidgets.begin()->second.button;
    row->click();
    EntityList::destroy(list);
    EXPECT_FALSE(list.isValid());
    runQueues();
    frame();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(panel->children.empty());
    EntityList::destroy(list);  // a handle without state is left alone
}

TEST_F(EntityListTest, CtrlFFocusesTheSearchBox) {
    make(EntityKind::Player);
    gui::EditBox* search = list.state().toolbar.searchBox;
    struct Stroke {
        u8 flags;
        bool focuses;
    };
    for (const Stroke& stroke :
         {Stroke{ControlKeyFlag::Shift, false}, Stroke{ControlKeyFlag::Alt, false}, Stroke{0, true}}) {
        gui::Event event = gui::Event::of(gui::EventKind::ControlKey);
        event.control.key = 40;  // F
        event.control.flags = stroke.flags;
        panel->onEvent(event);
        EXPECT_EQ(search->hasFocus(), stroke.focuses) << int(stroke.flags);
    }
}

// 2,000 players: the first fill reads each one once; a refresh and typing a search read no row
// again, and a selection change re-styles the rows without rebuilding them.
TEST_F(EntityListTest, LargeWorkspaceReadsEachEntityOnce) {
    {
        Shared<workspace::Transaction> batch = workspace::beginTransaction(*ws);
        for (int i = 0; i < 2000; ++i) addPlayer("Player " + std::to_string(i));
        batch->commit();
    }
    StatementCounter statements(ws->database());
    make(EntityKind::Player, [](EntityList::Params& p) { p.fixedViewMode = EntityList::ViewMode::list; });
    const int firstFill = statements.take();
    EXPECT_GE(firstFill, 2000);
    EXPECT_LE(firstFill, 2000 * 3 + 10) << "a row and a picture look-up per player";

    list.refresh();
    EXPECT_LE(statements.take(), 2) << "the id list only";
    for (const char* typed : {"P", "Pl", "Player 1", "Player 19", ""}) list.state().setSearchText(typed);
    EXPECT_EQ(statements.take(), 0);

    EntityList::P& p = list.state();
    std::vector<gui::Button*> before;
    for (const auto& [key, widget] : p.itemWidgets) before.push_back(widget.button.get());
    p.selectClick(EntityId(PlayerID{5}), false);
    std::vector<gui::Button*> after;
    for (const auto& [key, widget] : p.itemWidgets) after.push_back(widget.button.get());
    EXPECT_EQ(before, after);
    EXPECT_EQ(statements.take(), 0);
}

}  // namespace

namespace {

// Rows of a list with a drop callable take "list3" payloads: the callable hears (dropped, target);
// a payload of another shape reaches nobody. A press in a draggable list starts a drag and
// announces nothing.
TEST_F(EntityListTest, DropsReportDroppedAndTarget) {
    addPlayer("Target");
    std::vector<std::pair<EntityId, EntityId>> drops;
    make(EntityKind::Player, [&drops](EntityList::Params& p) {
        p.draggable = true;
        p.onDrop = [&drops](const EntityId& dropped, const EntityId& target) { drops.emplace_back(dropped, target); };
    });
    EntityList::P& p = list.state();
    for (const char* json :
         {R"({"list3": {"type": "tag_id", "id": 12}})", R"({"list3": {"type": "media_id", "id": 12}})",
          R"({"other": {"type": "tag_id", "id": 12}})"}) {
        p.handleDrop(EntityId(PlayerID{1}), *ojson::parseObject(json));
    }
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, EntityId(TagID{12}));
    EXPECT_EQ(drops[0].second, EntityId(PlayerID{1}));

    p.onRowPressed(EntityId(PlayerID{1}), MouseButton::Left);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_THROW(p.startDrag(EntityId(PlayerID{7})), std::runtime_error);
    p.setSearchText("nothing");
    p.startDrag(EntityId(PlayerID{1}));  // live but not shown: nothing
}

}  // namespace

namespace {

// The view mode given at construction is announced only when it is not box; a view button of the
// current mode rebuilds without announcing; a list without a kind has no create button.
TEST_F(EntityListTest, ViewModesAndTheirAnnouncements) {
    addPlayer("Ann");
    std::vector<int> announced;
    EntityList::Params params;
    params.workspace = ws.get();
    params.parent = panel.get();
    params.allowCreate = true;
    params.itemProvider = [](Workspace& w) { return EntityList::listIdsOfKind(w, EntityKind::Player); };
    params.initialViewMode = EntityList::ViewMode::rich;
    params.onViewModeChanged = [&announced](int mode) { announced.push_back(mode); };
    list = EntityList::create(std::move(params));
    EntityList::P& p = list.state();
    EXPECT_EQ(announced, std::vector<int>{EntityList::ViewMode::rich});
    EXPECT_EQ(p.toolbar.createButton, nullptr);
    EXPECT_TRUE(p.toolbar.richButton->isAccent());
    Shared<gui::Flow> before = p.container.lock();
    p.setViewMode(EntityList::ViewMode::rich);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_NE(p.container.lock(), before) << "rebuilt";
    EXPECT_EQ(p.itemWidgets.size(), 1u);
    p.setViewMode(EntityList::ViewMode::box);
    EXPECT_EQ(announced, (std::vector<int>{EntityList::ViewMode::rich, EntityList::ViewMode::box}));
    EXPECT_EQ(p.container.lock()->direction(), gui::FlowDirection::BoxRight);

    // A fixed view mode has no view buttons.
    EntityList::destroy(list);
    make(EntityKind::Player, [](EntityList::Params& q) { q.fixedViewMode = EntityList::ViewMode::list; });
    EXPECT_EQ(list.state().toolbar.boxButton, nullptr);
    EXPECT_EQ(list.viewMode(), EntityList::ViewMode::list);
}

}  // namespace
