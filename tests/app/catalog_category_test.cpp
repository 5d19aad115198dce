// The catalog, matches and players-and-teams categories in a program: the catalog's tabs and
// remembered view mode, the kits tab with its read-only source list and the drops on kits; one
// edit card at a time in the settings panel, opened by selections and creations, closed when its
// team goes, and lists that reload after a rename; a selected player narrows the teams to the
// player's own team.

#include <gtest/gtest.h>

#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app_test_support.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_list/entity_list_private.h"
#include "categories/catalog/catalog_category.h"
#include "categories/catalog/registration.h"
#include "categories/matches/matches_category.h"
#include "categories/matches/registration.h"
#include "categories/players_and_teams/players_and_teams_category.h"
#include "categories/players_and_teams/registration.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "workspace/coding_boards.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace {

using exporter3::EntityKind;

void collectScreenTexts(gui::Widget& widget, std::vector<std::string>& out) {
    // A button's own empty label is left out.
    if (widget.getType() == gui::WidgetType::Text && !static_cast<gui::Text&>(widget).getText().empty())
        out.push_back(static_cast<gui::Text&>(widget).getText());
    for (const Shared<gui::Widget>& child : widget.children) collectScreenTexts(*child, out);
}

gui::Button* screenButtonWithText(gui::Widget& widget, const std::string& text) {
    if (widget.getType() == gui::WidgetType::Button) {
        std::vector<std::string> texts;
        collectScreenTexts(widget, texts);
        if (!texts.empty() && texts.front() == text) return static_cast<gui::Button*>(&widget);
    }
    for (const Shared<gui::Widget>& child : widget.children)
        if (gui::Button* found = screenButtonWithText(*child, text)) return found;
    return nullptr;
}

class CategoryScreens : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        categories::catalog::registerCategories();
        categories::matches::registerCategories();
        categories::players_and_teams::registerCategories();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        for (app::CategoryType type : {app::CategoryType::catalog, app::CategoryType::matches, app::CategoryType::players})
            app::unregisterCategory(type);
    }

    Workspace& ws() { return *program->workspace(); }
    template <class Category>
    Category& open(app::CategoryType type) {
        program->switchCategory(type);
        drain();
        return *static_cast<Category*>(program->currentCategory());
    }
    void drain() {
        for (int i = 0; i < 3; ++i) {
            ws().taskRunner()->poll();
            settle();
        }
    }
    // The texts of a listed entity's button, name first.
    static std::vector<std::string> itemTexts(EntityList& list, const EntityId& id) {
        EntityList::P& p = list.state();
        std::vector<std::string> texts;
        const Optional<EntityListItemKey> key = p.findItem(id);
        if (key && p.itemWidgets.contains(*key)) collectScreenTexts(*p.itemWidgets.at(*key).button, texts);
        return texts;
    }
    // Renames through the edit card's header, as a click on the name and a typed text would.
    void renameInCard(const EntityEditor& card, const std::string& from, const std::string& to) {
        gui::Button* name = screenButtonWithText(*program->settingsFlow(), from);
        ASSERT_NE(name, nullptr) << from;
        name->click();
        drain();
        ASSERT_NE(card.textPopup(), nullptr);
        card.textPopup()->finish(to);
        drain();
    }

    TagID addTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return *tag.id;
    }
    TagGroupID addKit(const std::string& name) {
        db::TagGroupData kit;
        kit.name = name;
        kit.variant = TagGroupVariant::kit;
        EXPECT_TRUE(workspace::tagGroupSave(ws(), kit));
        return *kit.id;
    }
    static EntityId kitId(TagGroupID id) { return EntityId(std::in_place_index<entity_id_index::Kit>, id); }
};

TEST_F(CategoryScreens, CatalogTabsAndTheirRememberedViewMode) {
    program->settings().catalog_view_mode = CatalogViewMode::Rich;
    auto& catalog = open<category::Catalog>(app::CategoryType::catalog);
    EXPECT_EQ(catalog.currentTab(), category::CatalogTab::tags);
    std::vector<std::string> labels;
    for (const gui::Tabs::Tab& tab : catalog.tabs().tabs()) labels.push_back(tab.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"BOTTOM_BAR.CATEGORY_CELL.TAGS", "LABELS", "KITS",
                                                "TAGGING.TAG_GROUPS", "TAGGING.CODING_BOARDS"}))
        << "no players or teams";
    EXPECT_EQ(catalog.list().state().params.kind, EntityKind::Tag);
    EXPECT_FALSE(program->settings().modified) << "opening changes nothing";

    catalog.showTab(category::CatalogTab::labels);
    catalog.list().state().setViewMode(EntityList::ViewMode::list);
    catalog.showTab(category::CatalogTab::tagGroups);
    EXPECT_EQ(catalog.list().viewMode(), EntityList::ViewMode::list) << "the mode holds for every tab";
    EXPECT_EQ(program->settings().catalog_view_mode, CatalogViewMode::List);
    EXPECT_TRUE(program->settings().modified) << "saved with the settings";

    // The kits are always rich and offer no choice, which leaves the remembered mode alone.
    catalog.showTab(category::CatalogTab::kits);
    EXPECT_EQ(catalog.list().viewMode(), EntityList::ViewMode::rich);
    EXPECT_EQ(catalog.list().state().toolbar.richButton, nullptr);
    EXPECT_EQ(program->settings().catalog_view_mode, CatalogViewMode::List);

    // A restart reads the settings as they were saved.
    ojson::Object stored;
    program->settings().toJSON(stored);
    Settings restarted;
    restarted.fromJSON(stored);
    EXPECT_EQ(restarted.catalog_view_mode, CatalogViewMode::List);
    program->openWelcome();
    auto& again = open<category::Catalog>(app::CategoryType::catalog);
    EXPECT_EQ(again.currentTab(), category::CatalogTab::tags);
    EXPECT_EQ(again.list().viewMode(), EntityList::ViewMode::list);
}

TEST_F(CategoryScreens, KitsTakeDropsOfTagsLabelsPlayersAndTeamsOnly) {
    const TagID shot = addTag("Shot");
    const TagGroupID home = addKit("Home");
    db::CodingBoardData board;
    board.name = "Board";
    ASSERT_TRUE(workspace::codingBoardSave(ws(), board));
    db::MatchData match;
    match.name = "Final";
    workspace::matchSave(ws(), match);

    auto& catalog = open<category::Catalog>(app::CategoryType::catalog);
    catalog.showTab(category::CatalogTab::kits);
    drain();

    // The source pane: read-only, and a press drags.
    EntityList::P& source = catalog.sourceList().state();
    EXPECT_EQ(source.params.kind, EntityKind::Tag);
    EXPECT_EQ(source.toolbar.createButton, nullptr);
    EXPECT_EQ(source.toolbar.importButton, nullptr);
    EXPECT_EQ(source.toolbar.exportButton, nullptr);
    EXPECT_FALSE(source.params.emptyPlaceholder);
    EXPECT_TRUE(source.params.draggable);
    EXPECT_EQ(source.viewMode, EntityList::ViewMode::list);
    catalog.showSourceKind(EntityKind::Player);
    EXPECT_EQ(catalog.sourceList().state().params.kind, EntityKind::Player);

    catalog.onDropOnKit(EntityId(shot), kitId(home));
    catalog.onDropOnKit(EntityId(shot), kitId(home));
    catalog.onDropOnKit(EntityId(*board.id), kitId(home));
    catalog.onDropOnKit(EntityId(*match.id), kitId(home));
    catalog.onDropOnKit(EntityId(TagID{4711}), kitId(home));  // gone since the drag began
    const std::vector<db::TagGroupEntry> entries = workspace::tagGroupReadEntries(ws(), home);
    ASSERT_EQ(entries.size(), 2u) << "twice the tag, nothing else";
    EXPECT_EQ(entries[0].type, TagGroupEntryType::tag);
    EXPECT_EQ(entries[0], entries[1]);
    EXPECT_EQ(itemTexts(catalog.list(), kitId(home)), (std::vector<std::string>{"Home", "Shot", "Shot"}))
        << "the kits list shows the chips";

    // A kit removed between the drop and the save is not brought back.
    ASSERT_TRUE(workspace::tagGroupRemove(ws(), home));
    catalog.onDropOnKit(EntityId(shot), kitId(home));
    EXPECT_TRUE(workspace::tagGroupListIds(ws(), TagGroupVariant::kit).empty());
}

// A tag's card edits its time window; the list shows the new window in its rich cell at once.
TEST_F(CategoryScreens, CatalogEditCardChangesRefreshTheList) {
    const TagID shot = addTag("Shot");
    program->settings().catalog_view_mode = CatalogViewMode::Rich;
    auto& catalog = open<category::Catalog>(app::CategoryType::catalog);
    EXPECT_EQ(itemTexts(catalog.list(), EntityId(shot)), (std::vector<std::string>{"Shot", "-5..10"}));
    catalog.list().state().select(EntityId(shot));
    ASSERT_TRUE(catalog.editor().isValid());
    renameInCard(catalog.editor(), "Shot", "Long shot");
    EXPECT_EQ(itemTexts(catalog.list(), EntityId(shot)).front(), "Long shot");

    // Labels and the others open their cards too; the card of a board never opens.
    catalog.showTab(category::CatalogTab::labels);
    EXPECT_TRUE(catalog.editor().isValid()) << "the card outlives a tab change";
}

TEST_F(CategoryScreens, MatchesShowOneCardForTheLastSelectedOrCreated) {
    db::MatchData first, second;
    first.name = "Semi";
    second.name = "Final";
    workspace::matchSave(ws(), first);
    workspace::matchSave(ws(), second);
    auto& matches = open<category::Matches>(app::CategoryType::matches);
    gui::Widget& flow = *program->settingsFlow();
    EXPECT_EQ(matches.list().viewMode(), EntityList::ViewMode::rich);

    matches.list().state().select(EntityId(*first.id));
    drain();
    ASSERT_TRUE(matches.editCard().isValid());
    const std::size_t oneCard = flow.children.size();
    matches.list().state().select(EntityId(*second.id));
    drain();
    EXPECT_EQ(flow.children.size(), oneCard) << "the second card replaced the first";
    renameInCard(matches.editCard(), "Final", "Grand final");
    EXPECT_EQ(itemTexts(matches.list(), EntityId(*second.id)).front(), "Grand final");

    db::MatchData third;
    third.name = "Replay";
    workspace::matchSave(ws(), third);
    matches.list().state().refreshAndAnnounce(EntityId(*third.id));
    drain();
    EXPECT_NE(screenButtonWithText(flow, "Replay"), nullptr) << "a new match opens its card";
    EXPECT_EQ(flow.children.size(), oneCard);
}

TEST_F(CategoryScreens, PlayersAndTeamsShareOneCardAndThePlayerNarrowsTheTeams) {
    db::TeamData reds, blues;
    reds.name = "Reds";
    blues.name = "Blues";
    ASSERT_TRUE(workspace::teamSave(ws(), reds));
    ASSERT_TRUE(workspace::teamSave(ws(), blues));
    std::vector<PlayerID> players;
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        db::PlayerData player;
        player.name = name;
        player.team_uuid = players.empty() ? blues.uuid : Uuid{};
        ASSERT_TRUE(workspace::playerSave(ws(), player));
        players.push_back(*player.id);
    }
    auto& screen = open<category::PlayersAndTeams>(app::CategoryType::players);
    gui::Widget& flow = *program->settingsFlow();
    EntityList::P& teams = screen.teamList().state();

    teams.select(EntityId(*reds.id));
    drain();
    EXPECT_TRUE(screen.teamEditCard().isValid());
    const std::size_t oneCard = flow.children.size();
    screen.playerList().state().select(EntityId(players[0]));
    drain();
    EXPECT_FALSE(screen.teamEditCard().isValid());
    EXPECT_TRUE(screen.playerEditCard().isValid());
    EXPECT_EQ(flow.children.size(), oneCard) << "the player's card replaced the team's";
    EXPECT_EQ(teams.params.idFilter, (std::vector<EntityId>{EntityId(*blues.id)})) << "Ann plays for the Blues";
    std::size_t shown = 0;
    teams.forEachShownSlot([&shown](EntityListItemKey, const EntityList::ItemSlot&) { ++shown; });
    EXPECT_EQ(shown, 1u);

    screen.playerList().state().deselect(EntityId(players[0]));
    EXPECT_TRUE(teams.params.idFilter.empty()) << "deselecting shows every team";
    renameInCard(screen.playerEditCard(), "Ann", "Anna");
    EXPECT_EQ(itemTexts(screen.playerList(), EntityId(players[0])).front(), "Anna");

    // Removing a team closes a shown team card; a player card stays.
    teams.removeEntities({EntityId(*reds.id)});
    EXPECT_TRUE(screen.playerEditCard().isValid());
    teams.refresh();
    teams.select(EntityId(*blues.id));
    drain();
    ASSERT_TRUE(screen.teamEditCard().isValid());
    teams.removeEntities({EntityId(*blues.id)});
    EXPECT_FALSE(screen.teamEditCard().isValid());

    // A new player opens its card at once.
    db::PlayerData dan;
    dan.name = "Dan";
    ASSERT_TRUE(workspace::playerSave(ws(), dan));
    screen.playerList().state().refreshAndAnnounce(EntityId(*dan.id));
    drain();
    EXPECT_TRUE(screen.playerEditCard().isValid());
    EXPECT_NE(screenButtonWithText(flow, "Dan"), nullptr);
}

}  // namespace
