// The tagging editor's side panels in a program (headless): each kind's view state, the kind
// chooser, the live tagging that presses and choices in the panels do, the one/two/four slot
// layouts with their arena of panels, and the coding board panel's hand-over from list to board.

#include "tagging_category_support.h"

#include "cards/coding_board/coding_board_button.h"
#include "categories/tagging/list_container_kinds.h"
#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/list_container_placeholder.h"
#include "categories/tagging/panel_actions.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "support/layout_contract_check.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/text.h"
#include "util/json/object.h"
#include "util/json/text.h"
#include "workspace/coding_boards.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "support/ui_fonts.h"

namespace {

using categories::tagging::buildListContainerPlaceholder;
using categories::tagging::CodingBoardsListContainer;
using categories::tagging::KitsListContainer;
using categories::tagging::ListContainer;
using categories::tagging::ListContainerLayout;
using categories::tagging::ListContainerManager;
using categories::tagging::ListContainerType;
using categories::tagging::ListContainerTypeCount;
using categories::tagging::TaggingEditorOptions;
using categories::tagging::TaggingEditorPimpl;
using tagging_data::EntityHandle;

// A JSON object text as an object (an empty one when the text is not an object).
uniqptr<ojson::Object> parseObject(std::string_view text) {
    ojson::ValuePtr value = ojson::parse(text);
    EXPECT_TRUE(value && value->is(ojson::Type::Object)) << text;
    auto out = std::make_unique<ojson::Object>();
    if (value && value->is(ojson::Type::Object)) out->assign(std::move(static_cast<ojson::Object&>(*value)));
    return out;
}

// A row's press or release as the list sends it: every listener until one consumes it.
void emitItem(Signal<bool(EntityId)>& signal, const EntityId& id) {
    signal.emitWithCollector(id, [](bool consumed) { return !consumed; });
}

std::string savedState(ListContainer& panel) {
    ojson::Object state;
    panel.saveState(state);
    return state.write();
}

template <class T>
std::vector<Shared<T>> findAllOf(const gui::Widget& widget) {
    std::vector<Shared<T>> found;
    for (const Shared<gui::Widget>& child : widget.children) {
        if (auto typed = std::dynamic_pointer_cast<T>(child)) found.push_back(typed);
        for (auto& inner : findAllOf<T>(*child)) found.push_back(inner);
    }
    return found;
}

class SidePanels : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        // The headless program loads no fonts; panels and labels measure their texts.
        fonts = std::make_unique<test_support::UiFonts>(*program->guiRoot());
        document = std::make_shared<db::TaggingData>();
        TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
        panel = gui::makeChild<gui::Empty>(*program->guiRoot());
        panel->setRect({0.0f, 0.0f}, {600.0f, 500.0f});
        manager = std::make_unique<ListContainerManager>(*editor);
        manager->init(panel);
    }
    void TearDown() override {
        manager.reset();
        if (panel) panel->removeFromParent();
        editor.reset();
        TaggingProgram::TearDown();
        fonts.reset();
    }
    TaggingEditorPimpl& ed() { return *editor; }
    // The editor's update pass: the change pass, the counters, the posted jobs.
    void update() {
        ed().tick();
        settle();
    }

    i64 makeTag(const std::string& name, float before, float after, bool continuous) {
        db::TagData tag;
        tag.name = name;
        tag.time_before = before;
        tag.time_after = after;
        tag.cm = continuous;
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return tag.id->value;
    }
    Uuid uuidOfTag(i64 id) { return *ed().entityUuid(EntityId{std::in_place_index<entity_id_index::Tag>, TagID{id}}); }
    db::PlayerData makePlayer(const std::string& name) {
        db::PlayerData player;
        player.name = name;
        EXPECT_TRUE(workspace::playerSave(ws(), player));
        return player;
    }
    db::LabelData makeLabel(const std::string& name) {
        db::LabelData label;
        label.name = name;
        EXPECT_TRUE(workspace::labelSave(ws(), label));
        return label;
    }
    // One button with a counter, bound as given.
    i64 makeBoard(const Uuid& tag, const Uuid& player, const Uuid& label = {}) {
        db::CodingBoardData board;
        board.name = "Board";
        db::CodingBoardObject button;
        button.position = {16, 16};
        button.dimensions = {128, 64};
        button.name = "Shot";
        button.tagUuid = tag;
        button.playerUuid = player;
        button.labelUuid = label;
        button.counter = db::CodingBoardCounter{};
        board.addObject(std::move(button));
        EXPECT_TRUE(workspace::codingBoardSave(ws(), board));
        return board.id->value;
    }
    std::vector<tagging_data::TagEntity*> events() {
        std::vector<std::pair<EntityHandle, tagging_data::TagEntity*>> all;
        document->entities.forEach(
            [&](EntityHandle handle, tagging_data::TagEntity& event) { all.emplace_back(handle, &event); });
        std::sort(all.begin(), all.end(),
                  [](const auto& a, const auto& b) { return a.first.generation < b.first.generation; });
        std::vector<tagging_data::TagEntity*> out;
        for (auto& [handle, event] : all) out.push_back(event);
        return out;
    }
    std::vector<EntityHandle> handles() {
        std::vector<EntityHandle> out;
        document->entities.forEach([&](EntityHandle handle, tagging_data::TagEntity&) { out.push_back(handle); });
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.generation < b.generation; });
        return out;
    }
    static EntityId tagItem(i64 id) { return EntityId{std::in_place_index<entity_id_index::Tag>, TagID{id}}; }

    uniqptr<test_support::UiFonts> fonts;
    Shared<db::TaggingData> document;
    uniqptr<TaggingEditorPimpl> editor;
    Shared<gui::Empty> panel;
    uniqptr<ListContainerManager> manager;
};

// ---- view states ----

TEST_F(SidePanels, ViewStatesFollowEachKindsRules) {
    struct Case {
        ListContainerType kind;
        std::string before;  // loaded first (empty: nothing)
        std::string state;   // then loaded, before and after build
        bool loaded;         // what loadState answers
        std::string saved;   // saveState after build
    };
    const std::vector<Case> cases{
        {ListContainerType::codingBoards, "", "{}", true, "{}"},
        {ListContainerType::codingBoards, "", R"({"id":12,"zoom":1.5,"view_mode":"list"})", true,
         R"({"id":12,"zoom":1.5})"},
        // Numbers without a 64-bit or float value are of the wrong kind: nothing changes.
        {ListContainerType::codingBoards, R"({"id":3,"zoom":2})", R"({"id":1e300,"zoom":1e300})", true,
         R"({"id":3,"zoom":2})"},
        // A panel without a report shows the list, whose view mode it keeps.
        {ListContainerType::reports, "", R"({"report_id":null,"view_mode":"list"})", true,
         R"({"report_id":null,"view_mode":"list"})"},
        {ListContainerType::reports, "", R"({"report_id":7.9})", true, R"({"report_id":7})"},
        {ListContainerType::reports, R"({"report_id":5})", R"({"report_id":"7"})", false, R"({"report_id":5})"},
        {ListContainerType::reports, R"({"report_id":5})", R"({"report_id":1e300})", false, R"({"report_id":5})"},
        {ListContainerType::reports, R"({"report_id":5})", R"({"report_id":-1e300})", false, R"({"report_id":5})"},
        {ListContainerType::reports, R"({"report_id":5})", R"({})", false, R"({"report_id":5})"},
        {ListContainerType::tags, "", R"({"view_mode":"rich"})", true, R"({"view_mode":"rich"})"},
        {ListContainerType::tags, "", R"({"view_mode":"List"})", true, R"({"view_mode":"box"})"},
        {ListContainerType::tags, "", R"({"view_mode":1})", true, R"({"view_mode":"box"})"},
        {ListContainerType::kits, "", R"({"view_mode":"list"})", true, R"({})"},
    };
    // Reports 1 to 7, so that the report ids above open a report at build.
    for (int i = 1; i <= 7; ++i) {
        db::ReportData report;
        report.name = fmt::format("Report {}", i);
        workspace::reportSave(ws(), report);
        ASSERT_EQ(report.id->value, i);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ListContainer* made = manager->setSlotKind(c.kind, 0);
        ASSERT_NE(made, nullptr);
        made->release();
        if (!c.before.empty()) made->loadState(*parseObject(c.before));
        const uniqptr<ojson::Object> state = parseObject(c.state);
        EXPECT_EQ(made->loadState(*state), c.loaded);
        made->build(*made->parent());
        made->loadViewState(*state);
        EXPECT_EQ(savedState(*made), c.saved);
        manager->closeSlot(0);
    }
}

TEST_F(SidePanels, KindKeysAndTheFactory) {
    for (u32 i = 0; i < ListContainerTypeCount; ++i) {
        const auto kind = static_cast<ListContainerType>(i);
        EXPECT_EQ(ListContainer::typeFromKey(ListContainer::typeKey(kind)), Optional<ListContainerType>(kind));
        uniqptr<ListContainer> made = ListContainer::create(kind, manager.get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type(), kind);
    }
    EXPECT_EQ(ListContainer::typeKey(ListContainerType::reports), "but_reports");
    EXPECT_FALSE(ListContainer::typeFromKey("reports"));
    EXPECT_FALSE(ListContainer::typeFromKey("Tags"));
    EXPECT_EQ(ListContainer::typeKey(static_cast<ListContainerType>(10)), "");
    EXPECT_EQ(ListContainer::create(static_cast<ListContainerType>(10), manager.get()), nullptr);

    // The location kind hosts the location panel while it is built.
    auto* location = static_cast<categories::tagging::LocationPanelContainer*>(
        manager->setSlotKind(ListContainerType::location, 0));
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location->panel(), nullptr);
    manager->rebuild();
    EXPECT_NE(location->panel(), nullptr) << "built again after the layout's rebuild";
    location->release();
    EXPECT_EQ(location->panel(), nullptr);
}

// ---- the chooser ----

TEST_F(SidePanels, TheChooserReportsEveryKindWhileItsOwnerLives) {
    std::vector<ListContainerType> chosen;
    auto owner = std::make_unique<WatcherMaster>();
    const Shared<gui::Empty> place = gui::makeChild<gui::Empty>(*program->guiRoot());
    place->setRect({0, 0}, {300, 300});
    buildListContainerPlaceholder(*place, *owner, [&](ListContainerType kind) { chosen.push_back(kind); });
    // The chooser's buttons in the order its layout shows them.
    const std::vector<std::pair<std::string, ListContainerType>> buttons{
        {"but_tags", ListContainerType::tags},         {"but_tag_groups", ListContainerType::tagGroups},
        {"but_players", ListContainerType::players},   {"but_teams", ListContainerType::teams},
        {"but_labels", ListContainerType::labels},     {"but_comments", ListContainerType::comments},
        {"but_kits", ListContainerType::kits},         {"but_coding_boards", ListContainerType::codingBoards},
        {"but_location", ListContainerType::location}, {"but_reports", ListContainerType::reports}};
    const std::vector<Shared<gui::Button>> shown = findAllOf<gui::Button>(*place);
    ASSERT_EQ(shown.size(), buttons.size());
    std::vector<ListContainerType> reached;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        chosen.clear();
        shown[i]->click();
        frames(1);
        EXPECT_EQ(chosen, std::vector{buttons[i].second}) << buttons[i].first;
        reached.insert(reached.end(), chosen.begin(), chosen.end());
    }
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(std::unique(reached.begin(), reached.end()) - reached.begin(), 10) << "every kind is reachable";
    owner.reset();
    chosen.clear();
    shown[3]->click();
    frames(1);
    EXPECT_TRUE(chosen.empty());

    // A layout without the buttons: the first fetch fails with the loader's error.
    WatcherMaster other;
    gui::LayoutContracts asIfDeclared;
    asIfDeclared.add({"layouts/category/tagging/mode_menu.xml", {{"but_tags", gui::WidgetType::Button}}});
    const test_support::ScopedLayoutContracts scoped(asIfDeclared);
    try {
        categories::tagging::buildListContainerPlaceholderFrom("layouts/category/tagging/mode_menu.xml", *place, other,
                                                               [](ListContainerType) {});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element but_tags");
    }
    place->removeFromParent();
}

// ---- panel actions ----

TEST_F(SidePanels, PressesAndReleasesInTheTagPanels) {
    const i64 hold = makeTag("Hold", 2, 3, false);
    const i64 cont = makeTag("Cont", 0, 0, true);
    ListContainer* tags = manager->setSlotKind(ListContainerType::tags, 0);
    EntityList& list = static_cast<categories::tagging::EntityListContainer*>(tags)->entityList();
    ed().core().setCurrentTime(4.0f);

    // Through the list's own signals: the press tags, the release ends a hold tag...
    emitItem(list.signals().pressed, tagItem(hold));
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(ed().runningTags().size(), 1u);
    emitItem(list.signals().clicked, tagItem(hold));
    EXPECT_TRUE(ed().runningTags().empty()) << "a hold tag ends on its release";

    // ...while a continuous tag keeps running after its release.
    emitItem(list.signals().pressed, tagItem(cont));
    emitItem(list.signals().clicked, tagItem(cont));
    EXPECT_TRUE(ed().hasContinuousRecordOfTag(uuidOfTag(cont)));

    // A tag group's release ends the hold records it started.
    const i64 other = makeTag("Other", 1, 1, false);
    db::TagGroupData group;
    group.name = "Pair";
    group.entries = {{TagGroupEntryType::tag, uuidOfTag(hold)}, {TagGroupEntryType::tag, uuidOfTag(other)}};
    ASSERT_TRUE(workspace::tagGroupSave(ws(), group));
    const EntityId groupItem{std::in_place_index<entity_id_index::TagGroup>, *group.id};
    categories::tagging::panelActivateEntity(ed(), groupItem);
    EXPECT_EQ(events().size(), 4u);
    categories::tagging::panelEndHold(ed(), groupItem);
    ASSERT_EQ(ed().runningTags().size(), 1u);
    EXPECT_TRUE(ed().hasContinuousRecordOfTag(uuidOfTag(cont))) << "only the group's records end";
}

TEST_F(SidePanels, ChosenEntitiesGoOnTheNewOrElseTheSelectedEvents) {
    const i64 shot = makeTag("Shot", 1, 1, false);
    const db::PlayerData anna = makePlayer("Anna");
    const db::PlayerData ben = makePlayer("Ben");
    ListContainer* players = manager->setSlotKind(ListContainerType::players, 0);
    EntityList& list = static_cast<categories::tagging::EntityListContainer*>(players)->entityList();

    categories::tagging::panelActivateEntity(ed(), tagItem(shot));
    emitItem(list.signals().clicked, EntityId{std::in_place_index<entity_id_index::Player>, *anna.id});
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0]->players, std::vector{anna.uuid});

    // Nothing just made: the selected events.
    categories::tagging::panelActivateEntity(ed(), tagItem(shot));
    ed().clearRecentlyCreated();
    ed().setInstanceSelected(handles()[0], true);
    emitItem(list.signals().clicked, EntityId{std::in_place_index<entity_id_index::Player>, *ben.id});
    EXPECT_EQ(events()[0]->players, (std::vector{anna.uuid, ben.uuid}));
    EXPECT_TRUE(events()[1]->players.empty());
}

TEST_F(SidePanels, CodingBoardButtons) {
    const i64 shot = makeTag("Shot", 1, 1, false);
    const Uuid shotUuid = uuidOfTag(shot);
    const db::PlayerData anna = makePlayer("Anna");
    const db::LabelData good = makeLabel("Good");

    // A bound tag: one event with the button's player.
    categories::tagging::panelCodingBoardButton(ed(), {shotUuid, anna.uuid, {}, {}});
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0]->players, std::vector{anna.uuid});

    // A label alone: onto the recent events when nothing is selected...
    categories::tagging::panelCodingBoardButton(ed(), {{}, {}, good.uuid, {}});
    ASSERT_EQ(events()[0]->labels.size(), 1u);
    // ...and onto the selected ones when some are.
    categories::tagging::panelCodingBoardButton(ed(), {shotUuid, {}, {}, {}});
    ed().setInstanceSelected(handles()[0], true);
    categories::tagging::panelCodingBoardButton(ed(), {{}, {}, good.uuid, {}});
    EXPECT_EQ(events()[0]->labels.size(), 2u);
    EXPECT_TRUE(events()[1]->labels.empty());

    // A deleted tag: nothing, even with a player bound.
    ASSERT_TRUE(workspace::tagRemove(ws(), TagID{shot}));
    frames(1);
    categories::tagging::panelCodingBoardButton(ed(), {shotUuid, anna.uuid, {}, {}});
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(SidePanels, KitsShowTheirContentsAndComeBackAsKits) {
    const i64 shot = makeTag("Shot", 1, 1, false);
    const db::PlayerData anna = makePlayer("Anna");
    const db::PlayerData gone = makePlayer("Gone");
    db::TagGroupData kit;
    kit.name = "Kit";
    kit.variant = TagGroupVariant::kit;
    kit.entries = {{TagGroupEntryType::player, gone.uuid},
                   {TagGroupEntryType::tag, uuidOfTag(shot)},
                   {TagGroupEntryType::player, anna.uuid}};
    ASSERT_TRUE(workspace::tagGroupSave(ws(), kit));
    ASSERT_TRUE(workspace::playerRemove(ws(), *gone.id));
    const std::vector<EntityId> contents = categories::tagging::kitContentIds(ws(), kit.id->value);
    EXPECT_EQ(contents,
              (std::vector<EntityId>{tagItem(shot), EntityId{std::in_place_index<entity_id_index::Player>, *anna.id}}));

    auto* kits = static_cast<KitsListContainer*>(manager->setSlotKind(ListContainerType::kits, 0));
    emitItem(kits->kitList().signals().clicked, EntityId{std::in_place_index<entity_id_index::Kit>, *kit.id});
    EXPECT_TRUE(kits->kitList().isValid()) << "the list is not destroyed inside its own signal";
    update();
    EXPECT_FALSE(kits->kitList().isValid());
    ASSERT_TRUE(kits->contentList().isValid());
    // A pressed entry: the tag is activated.
    emitItem(kits->contentList().signals().pressed, tagItem(shot));
    EXPECT_EQ(events().size(), 1u);

    manager->rebuild();
    EXPECT_TRUE(kits->kitList().isValid()) << "a rebuilt kits panel shows the kits";
    EXPECT_FALSE(kits->contentList().isValid());

    ASSERT_TRUE(workspace::tagGroupRemove(ws(), *kit.id));
    EXPECT_TRUE(categories::tagging::kitContentIds(ws(), kit.id->value).empty());
}

// ---- the manager ----

TEST_F(SidePanels, LayoutsKeepTheirPanels) {
    EXPECT_EQ(manager->slots().size(), 1u);
    manager->setLayout(ListContainerLayout::quad);
    const std::vector<ListContainerType> kinds{ListContainerType::tags, ListContainerType::players,
                                               ListContainerType::codingBoards, ListContainerType::labels};
    for (u32 i = 0; i < 4; ++i) ASSERT_NE(manager->setSlotKind(kinds[i], i), nullptr);
    auto* board = static_cast<CodingBoardsListContainer*>(manager->slotContainer(2));
    const i64 boardId = makeBoard({}, {});
    board->release();
    board->loadState(*parseObject(R"({"id":)" + std::to_string(boardId) + R"(,"zoom":1.25})"));
    board->build(*board->parent());
    static_cast<categories::tagging::EntityListContainer*>(manager->slotContainer(1))->entityList().setViewMode(2);
    static_cast<categories::tagging::EntityListContainer*>(manager->slotContainer(0))->entityList().setViewMode(1);

    // Which slot carries plus and minus, and which slots show a close button.
    auto checkButtons = [&](u32 count) {
        ASSERT_EQ(manager->slots().size(), count);
        for (u32 i = 0; i < count; ++i) {
            const bool last = i + 1 == count;
            EXPECT_EQ(manager->slots()[i].plus != nullptr, last) << i;
            EXPECT_EQ(manager->slots()[i].minus != nullptr, last) << i;
            EXPECT_NE(manager->slots()[i].close, nullptr) << i;
        }
    };
    checkButtons(4);
    const std::vector<ListContainerLayout> down{ListContainerLayout::dualVert, ListContainerLayout::dual,
                                                ListContainerLayout::single};
    for (ListContainerLayout expected : down) {
        manager->decreaseLayout();
        EXPECT_EQ(manager->layout(), expected);
    }
    checkButtons(1);
    const u32 rebuilds = manager->rebuildCount();
    manager->decreaseLayout();
    EXPECT_EQ(manager->rebuildCount(), rebuilds) << "minus at single does nothing";
    EXPECT_EQ(manager->aliveCount(), 4u) << "hidden panels stay alive";

    const std::vector<ListContainerLayout> up{ListContainerLayout::dual, ListContainerLayout::dualVert,
                                              ListContainerLayout::quad};
    for (ListContainerLayout expected : up) {
        manager->increaseLayout();
        EXPECT_EQ(manager->layout(), expected);
    }
    manager->increaseLayout();
    EXPECT_EQ(manager->rebuildCount(), rebuilds + 3) << "plus at quad does nothing";
    for (u32 i = 0; i < 4; ++i) {
        ASSERT_NE(manager->slotContainer(i), nullptr);
        EXPECT_EQ(manager->slotContainer(i)->type(), kinds[i]);
        EXPECT_EQ(manager->slotContainer(i)->parent(), manager->slots()[i].content.lock().get());
    }
    EXPECT_EQ(savedState(*manager->slotContainer(0)), R"({"view_mode":"list"})") << "slot 0 kept its whole view";
    EXPECT_EQ(savedState(*manager->slotContainer(1)), R"({"view_mode":"box"})") << "hidden: the default mode";
    ASSERT_NE(board->boardView(), nullptr);
    EXPECT_FLOAT_EQ(board->boardView()->zoom(), 1.25f) << "the board and its zoom came back";

    // Closing a slot shows the chooser with its close button disabled; the freed entry is the
    // next one taken, with a new generation.
    const auto old = *manager->slotHandle(1);
    manager->closeSlot(1);
    EXPECT_EQ(manager->slotContainer(1), nullptr);
    EXPECT_FALSE(manager->slots()[1].close->isEnabled());
    EXPECT_TRUE(manager->slots()[0].close->isEnabled());
    manager->setSlotKind(ListContainerType::teams, 1);
    const auto reused = *manager->slotHandle(1);
    EXPECT_EQ(reused.index, old.index);
    EXPECT_GT(reused.generation, old.generation);
    EXPECT_FALSE(manager->isValid(old));
    EXPECT_TRUE(manager->slots()[1].close->isEnabled());

    // From dual, plus gives dual_vert.
    manager->setLayout(ListContainerLayout::dual);
    manager->increaseLayout();
    EXPECT_EQ(manager->layout(), ListContainerLayout::dualVert);
}

// ---- the coding board panel ----

TEST_F(SidePanels, TheCodingBoardPanel) {
    const i64 shot = makeTag("Shot", 1, 1, false);
    const i64 boardId = makeBoard(uuidOfTag(shot), {});
    auto* panelOfBoards = static_cast<CodingBoardsListContainer*>(
        manager->setSlotKind(ListContainerType::codingBoards, 0));
    ASSERT_TRUE(panelOfBoards->entityList().isValid());
    const EntityId item{std::in_place_index<entity_id_index::CodingBoard>, CodingBoardID{boardId}};

    // A release before the next update pass drops the job.
    emitItem(panelOfBoards->entityList().signals().clicked, item);
    panelOfBoards->release();
    update();
    EXPECT_EQ(panelOfBoards->boardView(), nullptr);
    EXPECT_FALSE(panelOfBoards->boardId());

    // Chosen: the list stays during the signal, the board comes in the next pass.
    panelOfBoards->build(*panelOfBoards->parent());
    emitItem(panelOfBoards->entityList().signals().clicked, item);
    EXPECT_TRUE(panelOfBoards->entityList().isValid());
    EXPECT_EQ(panelOfBoards->boardView(), nullptr);
    update();
    EXPECT_FALSE(panelOfBoards->entityList().isValid());
    ASSERT_NE(panelOfBoards->boardView(), nullptr);

    // Counters follow every applied change.
    CodingBoardView& view = *panelOfBoards->boardView();
    const u32 key = view.visualOrder().at(0);
    EXPECT_EQ(view.visual(key)->lastCount(), 0u);
    view.buttonPressed.emit({uuidOfTag(shot), {}, {}, {}});
    update();
    EXPECT_EQ(view.visual(key)->lastCount(), 1u);
    view.buttonPressed.emit({uuidOfTag(shot), {}, {}, {}});
    update();
    EXPECT_EQ(view.visual(key)->lastCount(), 2u);

    // Released and built again: the same board at the zoom the view had at the release (the
    // live board fits itself into its panel, so the view has the last word on its zoom).
    view.setZoom(0.75f);
    const float atRelease = view.zoom();
    manager->rebuild();
    ASSERT_NE(panelOfBoards->boardView(), nullptr);
    EXPECT_FLOAT_EQ(panelOfBoards->zoom(), atRelease);
    EXPECT_EQ(panelOfBoards->boardId(), Optional<i64>(boardId));
    const std::string saved = savedState(*panelOfBoards);
    EXPECT_EQ(saved.rfind(R"({"id":)" + std::to_string(boardId) + R"(,"zoom":)", 0), 0u) << saved;

    // A deleted board: the not-found text, id and zoom kept.
    ASSERT_TRUE(workspace::codingBoardRemove(ws(), CodingBoardID{boardId}));
    manager->rebuild();
    const auto texts = findAllOf<gui::Text>(*panel);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const Shared<gui::Text>& text) { return text->translationKey() == "FILE_NOT_FOUND"; }));
    EXPECT_EQ(savedState(*panelOfBoards), saved) << "id and zoom kept";
}

}  // namespace
