// The entity selection popup: its title, CONFIRM enabled only with a selection, the three ways to
// confirm, the order of several chosen entities, and a queued close dropped with the popup.

#include "cards/entity_list/select_entity_popup.h"
#include "entity_list_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "workspace/players.h"
#include "workspace/teams.h"

namespace {

using exporter3::EntityKind;

class SelectEntityPopupTest : public entity_list_test::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        for (const char* name : {"Lions", "Tigers", "Bears"}) {
            db::TeamData team;
            team.name = name;
            workspace::teamSave(*ws, team);
        }
        for (const char* name : {"Ann", "Bob", "Cid"}) {
            db::PlayerData player;
            player.name = name;
            workspace::playerSave(*ws, player);
        }
    }
    void TearDown() override {
        popup.reset();
        ListFixture::TearDown();
    }

    void open(EntityKind kind, bool many) {
        EntitySelectParams params;
        params.workspace = ws.get();
        params.kind = kind;
        params.onClose = [this] { events.push_back("close"); };
        params.onPick = [this](const EntityId& id) { events.push_back("pick " + std::to_string(entityListRowId(id))); };
        if (many) {
            params.onPickMany = [this](const std::vector<EntityId>& ids) {
                std::string text = "many";
                for (const EntityId& id : ids) text += " " + std::to_string(entityListRowId(id));
                events.push_back(text);
            };
        }
        popup = showSelectEntityPopup(*panel, std::move(params));
        popup->onDone = [this] { events.push_back("done"); };
        frame();
    }

    EntityList::P& list() { return popup->list().state(); }

    uniqptr<SelectEntityPopup> popup;
    std::vector<std::string> events;
};

TEST_F(SelectEntityPopupTest, TitlesByKind) {
    EXPECT_EQ(selectEntityTitleKey(EntityKind::Team), "SELECT_TEAM");
    EXPECT_EQ(selectEntityTitleKey(EntityKind::Player), "ACTIONS.SELECT_PLAYER");
    EXPECT_EQ(selectEntityTitleKey(EntityKind::Tag), "ACTIONS.SELECT_TAG");
    EXPECT_EQ(selectEntityTitleKey(EntityKind::Report), "");
    open(EntityKind::Team, false);
    ASSERT_NE(popup->window(), nullptr);
    ASSERT_NE(popup->window()->titleText(), nullptr);
    EXPECT_EQ(popup->window()->titleText()->getText(), "SELECT_TEAM");
}

TEST_F(SelectEntityPopupTest, ConfirmButtonFollowsTheSelection) {
    open(EntityKind::Team, false);
    EXPECT_FALSE(popup->confirmButton()->isEnabled());
    popup->confirmSelection();
    runQueues();
    EXPECT_TRUE(events.empty()) << "nothing chosen: nothing happens";

    list().selectClick(EntityId(TeamID{2}), false);
    EXPECT_TRUE(popup->confirmButton()->isEnabled());
    list().selectClick(EntityId(TeamID{2}), false);
    EXPECT_FALSE(popup->confirmButton()->isEnabled());

    list().selectClick(EntityId(TeamID{3}), false);
    popup->confirmButton()->click();
    runQueues();
    EXPECT_EQ(events, (std::vector<std::string>{"pick 3", "close", "done"}));
}

TEST_F(SelectEntityPopupTest, SeveralInListOrderDoubleClickAndEnter) {
    open(EntityKind::Player, true);
    // Chosen in another order than the list's.
    for (long row : {3, 1, 2}) list().selectClick(EntityId(PlayerID{row}), true);
    popup->confirmSelection();
    EXPECT_EQ(events, (std::vector<std::string>{"pick 1", "many 1 2 3"}));
    popup.reset();
    runQueues();
    EXPECT_EQ(events.size(), 2u) << "the queued close went with the popup: no close, no done";

    // A double click confirms that entity alone.
    events.clear();
    open(EntityKind::Player, true);
    list().selectClick(EntityId(PlayerID{1}), true);
    list().onRowDoubleClicked(EntityId(PlayerID{2}));
    runQueues();
    EXPECT_EQ(events, (std::vector<std::string>{"pick 2", "many 2", "close", "done"}));

    // Enter with one row left picks it.
    events.clear();
    open(EntityKind::Player, true);
    list().setSearchText("ci");
    list().onSearchSubmit();
    runQueues();
    EXPECT_EQ(events, (std::vector<std::string>{"pick 3", "many 3", "close", "done"}));
}

TEST_F(SelectEntityPopupTest, AllowedIdsNarrowTheList) {
    EntitySelectParams params;
    params.workspace = ws.get();
    params.kind = EntityKind::Team;
    params.allowedIds = {EntityId(TeamID{1}), EntityId(TeamID{3})};
    popup = showSelectEntityPopup(*panel, std::move(params));
    EXPECT_EQ(list().itemWidgets.size(), 2u);
    EXPECT_TRUE(list().params.disableMenus);
}

}  // namespace
