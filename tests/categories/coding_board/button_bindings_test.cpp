// Binding a board button to entities of a real workspace: a player brings his team, a tag or
// label brings its colour, removing keeps both, and an id the cache cannot resolve changes nothing.

#include <gtest/gtest.h>

#include "cards/entity_list/entity_cache.h"
#include "categories/coding_board/button_bindings.h"
#include "workspace/entity_test_support.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

using namespace categories::coding_board;

class ButtonBindingsTest : public ws_test::EntityFixture {
protected:
    db::TeamData addTeam(const std::string& name) {
        db::TeamData team;
        team.name = name;
        workspace::teamSave(*ws, team);
        return team;
    }
    EntityId addPlayer(const std::string& name, const Uuid& team) {
        db::PlayerData player;
        player.name = name;
        player.team_uuid = team;
        workspace::playerSave(*ws, player);
        return EntityId(std::in_place_index<entity_id_index::Player>, *player.id);
    }
    EntityId addTag(const std::string& name, workspace::ColorRgb color) {
        db::TagData tag;
        tag.name = name;
        tag.color = color;
        workspace::tagSave(*ws, tag);
        return EntityId(std::in_place_index<entity_id_index::Tag>, *tag.id);
    }
};

TEST_F(ButtonBindingsTest, PlayerBindsHisTeamButKeepsAnEarlierOneWithoutTeam) {
    const db::TeamData home = addTeam("Home");
    const db::TeamData away = addTeam("Away");
    const EntityId withTeam = addPlayer("Keeper", home.uuid);
    const EntityId withoutTeam = addPlayer("Guest", Uuid{});
    EntityCache cache = EntityCache::create(*ws);
    db::CodingBoardObject button;
    button.backgroundColor = {0.1f, 0.2f, 0.3f};

    EXPECT_EQ(bindChosenEntity(*ws, cache, button, BindingKind::player, withTeam),
              (std::vector<BindingKind>{BindingKind::player, BindingKind::team}));
    EXPECT_EQ(button.teamUuid, home.uuid);
    EXPECT_EQ(bindingCaption(cache, button, BindingKind::team), "Home");
    EXPECT_EQ(bindingCaption(cache, button, BindingKind::player), "Keeper");
    EXPECT_EQ(button.backgroundColor, (Vec3f{0.1f, 0.2f, 0.3f})) << "a player never recolours";

    const EntityId awayId(std::in_place_index<entity_id_index::Team>, *away.id);
    EXPECT_EQ(bindChosenEntity(*ws, cache, button, BindingKind::team, awayId), (std::vector<BindingKind>{BindingKind::team}));
    EXPECT_EQ(bindChosenEntity(*ws, cache, button, BindingKind::player, withoutTeam),
              (std::vector<BindingKind>{BindingKind::player}));
    EXPECT_EQ(button.teamUuid, away.uuid) << "a player without team leaves the team binding";

    removeBinding(button, BindingKind::player);
    EXPECT_EQ(button.playerUuid, Uuid{});
    EXPECT_EQ(button.teamUuid, away.uuid);
    EXPECT_FALSE(bindingCaption(cache, button, BindingKind::player));
}

TEST_F(ButtonBindingsTest, TagColourBecomesTheButtonsAndStaysAfterRemoval) {
    const EntityId shot = addTag("Shot", {1, 0, 0});
    EntityCache cache = EntityCache::create(*ws);
    db::CodingBoardObject button;
    EXPECT_EQ(bindChosenEntity(*ws, cache, button, BindingKind::tag, shot), (std::vector<BindingKind>{BindingKind::tag}));
    EXPECT_FALSE(button.tagUuid == Uuid{});
    EXPECT_EQ(button.backgroundColor, (Vec3f{1, 0, 0}));
    EXPECT_EQ(bindingCaption(cache, button, BindingKind::tag), "Shot");
    removeBinding(button, BindingKind::tag);
    EXPECT_EQ(button.backgroundColor, (Vec3f{1, 0, 0}));

    const EntityId missing(std::in_place_index<entity_id_index::Tag>, TagID(9999));
    db::CodingBoardObject untouched;
    EXPECT_TRUE(bindChosenEntity(*ws, cache, untouched, BindingKind::tag, missing).empty());
    EXPECT_EQ(untouched.tagUuid, Uuid{});
    untouched.labelUuid = Uuid::random();
    EXPECT_FALSE(bindingCaption(cache, untouched, BindingKind::label)) << "an unknown entity shows NONE";
}

}  // namespace
