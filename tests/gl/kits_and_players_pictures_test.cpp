// The catalog and the players-and-teams screen drawn in the program's main window on SDL's
// offscreen driver: build/test-output/catalog_kits.png, the kits tab in the rich view with two
// kits and their chips beside the source list of tags; build/test-output/players_and_teams.png,
// two teams, five players and the card of a player in the settings panel.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/categories/category_registry.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/entity_list/entity_list_private.h"
#include "categories/catalog/catalog_category.h"
#include "categories/catalog/registration.h"
#include "categories/players_and_teams/players_and_teams_category.h"
#include "categories/players_and_teams/registration.h"
#include "categories/welcome/registration.h"
#include "gui_render_fixture.h"
#include "program_picture_fixture.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

constexpr int CatalogPictureWidth = 1600;
constexpr int CatalogPictureHeight = 900;

class CatalogPictures : public gltest::ProgramPicture {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (!renderer) GTEST_SKIP() << "no renderer";
        // The lists fill their cells from other threads.
        framePause = std::chrono::milliseconds(3);
        categories::welcome::registerCategories();
        categories::catalog::registerCategories();
        categories::players_and_teams::registerCategories();
        ASSERT_NO_FATAL_FAILURE(startProgram(CatalogPictureWidth, CatalogPictureHeight));
        ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    }
    void TearDown() override {
        stopProgram();
        app::unregisterCategory(app::CategoryType::catalog);
        app::unregisterCategory(app::CategoryType::players);
        RendererTest::TearDown();
    }


    db::TagData addTag(const std::string& name, workspace::ColorRgb color) {
        db::TagData tag;
        tag.name = name;
        tag.color = color;
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return tag;
    }
};

TEST_F(CatalogPictures, KitsInTheRichView) {
    const db::TagData shot = addTag("Shot", {0.9f, 0.3f, 0.2f});
    const db::TagData pass = addTag("Pass", {0.2f, 0.6f, 0.9f});
    const db::TagData foul = addTag("Foul", {0.95f, 0.8f, 0.2f});
    db::LabelData good;
    good.name = "Good";
    ASSERT_TRUE(workspace::labelSave(ws(), good));
    db::PlayerData nine;
    nine.name = "Nine";
    ASSERT_TRUE(workspace::playerSave(ws(), nine));

    db::TagGroupData home, away;
    home.name = "Home attack";
    home.variant = TagGroupVariant::kit;
    home.color = {0.3f, 0.8f, 0.4f};
    home.entries = {{TagGroupEntryType::tag, shot.uuid},
                    {TagGroupEntryType::tag, pass.uuid},
                    {TagGroupEntryType::label, good.uuid},
                    {TagGroupEntryType::player, nine.uuid}};
    away.name = "Away defence";
    away.variant = TagGroupVariant::kit;
    away.color = {0.6f, 0.4f, 0.9f};
    away.entries = {{TagGroupEntryType::tag, foul.uuid}, {TagGroupEntryType::tag, shot.uuid}};
    ASSERT_TRUE(workspace::tagGroupSave(ws(), home));
    ASSERT_TRUE(workspace::tagGroupSave(ws(), away));

    program->switchCategory(app::CategoryType::catalog);
    auto& catalog = *static_cast<category::Catalog*>(program->currentCategory());
    catalog.showTab(category::CatalogTab::kits);
    frames(60);
    EXPECT_EQ(catalog.list().state().kitChips.size(), 6u);
    EXPECT_EQ(catalog.sourceList().state().liveCount, 3u) << "the three tags on the left";
    const std::string file = picture().savePng("catalog_kits.png");
    EXPECT_FALSE(file.empty());
}

TEST_F(CatalogPictures, PlayersAndTeamsWithACardOpen) {
    db::TeamData reds, blues;
    reds.name = "Reds";
    blues.name = "Blues";
    ASSERT_TRUE(workspace::teamSave(ws(), reds));
    ASSERT_TRUE(workspace::teamSave(ws(), blues));
    std::vector<PlayerID> players;
    const char* names[] = {"Ann Keller", "Bob Stone", "Cid Moreau", "Dana Ruiz", "Eli Novak"};
    for (int i = 0; i < 5; ++i) {
        db::PlayerData player;
        player.name = names[i];
        player.team_uuid = i < 3 ? reds.uuid : blues.uuid;
        player.setMetadata(PlayerMetadataType::number, std::to_string(i + 4));
        ASSERT_TRUE(workspace::playerSave(ws(), player));
        players.push_back(*player.id);
    }
    program->switchCategory(app::CategoryType::players);
    auto& screen = *static_cast<category::PlayersAndTeams*>(program->currentCategory());
    // Selecting Bob opens his card and narrows the teams to his; unticking him shows both teams
    // again while his card stays.
    screen.playerList().state().select(EntityId(players[1]));
    frames(5);
    EXPECT_EQ(screen.teamList().state().params.idFilter.size(), 1u);
    screen.playerList().state().deselect(EntityId(players[1]));
    frames(60);
    EXPECT_TRUE(screen.playerEditCard().isValid());
    const std::string file = picture().savePng("players_and_teams.png");
    EXPECT_FALSE(file.empty());
}

}  // namespace
