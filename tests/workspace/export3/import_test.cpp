#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/json/json.h"
#include "workspace/export3/export_builder.h"
#include "workspace/export3/export_file.h"
#include "workspace/export3/export_reader.h"
#include "workspace/export3/export_to_workspace.h"
#include "workspace/export3/import.h"
#include "workspace/avatars.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/teams.h"
#include "workspace/entity_test_support.h"

namespace {

using exporter3::EntityKind;
using exporter3::EntityUuid;

// A player with a shortcut and a team with its own shortcut, exported and read back.
class ImportTest : public ws_test::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        for (auto* shortcut : {&playerShortcut, &teamShortcut}) {
            shortcut->name = "S";
            shortcut->shortcut = "S";
            shortcut->type = "player";
            ASSERT_TRUE(workspace::shortcutSave(*ws, *shortcut));
        }
        team.name = "Reds";
        team.shortcut_uuid = teamShortcut.uuid;
        ASSERT_TRUE(workspace::teamSave(*ws, team));
        player.name = "Ada";
        player.shortcut_uuid = playerShortcut.uuid;
        player.team_uuid = team.uuid;
        ASSERT_TRUE(workspace::playerSave(*ws, player));

        exporter3::ExportRequest request;
        request.workspace = ws.get();
        request.ids = {EntityId(std::in_place_index<5>, *player.id)};
        ojson::Object document;
        ASSERT_TRUE(exporter3::buildDocument(request, document));
        const std::string text = exporter3::encodeText(document, false);
        auto read = exporter3::readDocument(reinterpret_cast<const u8*>(text.data()), static_cast<u32>(text.size()));
        ASSERT_TRUE(read) << read.error().message;
        selection = std::move(*read);
    }

    Expected<bool> runImport(bool overwrite) {
        exporter3::ImportRequest request;
        request.selection = &selection;
        request.chosen = {EntityUuid(EntityKind::Player, player.uuid)};
        request.workspace = ws.get();
        request.overwrite = overwrite;
        return exporter3::importDocument(request);
    }

    std::string counts() {
        return value("SELECT (SELECT count(*) FROM players) || ' ' || (SELECT count(*) FROM teams) || ' ' || "
                     "(SELECT count(*) FROM shortcuts)");
    }

    db::ShortcutData playerShortcut, teamShortcut;
    db::TeamData team;
    db::PlayerData player;
    exporter3::Selection selection;
};

TEST_F(ImportTest, SkipKeepsLocalRowsOverwriteReplacesThemUnderTheirIds) {
    // Into the workspace it came from, without overwrite: nothing changes.
    const std::string before = counts();
    auto same = runImport(false);
    ASSERT_TRUE(same) << same.error().message;
    EXPECT_TRUE(*same) << "existing entities count as skipped";
    EXPECT_EQ(counts(), before);

    exec("UPDATE players SET name='Local' WHERE id=" + std::to_string(player.id->value));
    auto kept = runImport(false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(workspace::playerGetByUuid(*ws, player.uuid)->name, "Local");

    auto replaced = runImport(true);
    ASSERT_TRUE(replaced) << replaced.error().message;
    EXPECT_FALSE(*replaced);
    auto reread = workspace::playerGetByUuid(*ws, player.uuid);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->name, "Ada");
    EXPECT_EQ(reread->id, player.id) << "overwrite keeps the row id";
    EXPECT_EQ(counts(), before);
}

TEST_F(ImportTest, MissingRowsAreInsertedWithTheirUuids) {
    exec("DELETE FROM teams");
    exec("DELETE FROM players");
    auto imported = runImport(false);
    ASSERT_TRUE(imported) << imported.error().message;
    EXPECT_TRUE(*imported) << "the shortcuts were still there and were kept";
    auto reread = workspace::playerGetByUuid(*ws, player.uuid);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->team_uuid, team.uuid);
    ASSERT_TRUE(workspace::teamGetByUuid(*ws, team.uuid));
}

TEST_F(ImportTest, TheFirstOfTwoEntriesOfOneUuidIsImported) {
    db::PlayerData second = std::get<db::PlayerData>(selection.findRecord(player.uuid)->records());
    second.name = "Second";
    selection.records.push_back(exporter3::EntityData(second));
    exec("DELETE FROM players");
    ASSERT_TRUE(runImport(false));
    EXPECT_EQ(workspace::playerGetByUuid(*ws, player.uuid)->name, "Ada");
    EXPECT_EQ(value("SELECT count(*) FROM players"), "1");
}

TEST_F(ImportTest, AFailurePartWaySavesNothing) {
    exec("DELETE FROM teams");
    exec("DELETE FROM players");
    exec("DELETE FROM shortcuts");
    // The closure is player, shortcut, team, team shortcut: the last cannot be saved.
    auto* broken = selection.findRecord(teamShortcut.uuid);
    ASSERT_NE(broken, nullptr);
    for (auto& record : selection.records)
        if (record.uuid() == teamShortcut.uuid) std::get<db::ShortcutData>(record.records()).type.clear();
    auto failed = runImport(true);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, exporter3::saveFailure("shortcut", teamShortcut.uuid));
    EXPECT_EQ(counts(), "0 0 0");
}

TEST_F(ImportTest, TaggingsGoToTheHandlerWhenOneIsGiven) {
    db::TaggingData tagging;
    tagging.uuid = ws_test::filledUuid(0x42);
    selection.records.push_back(exporter3::EntityData(tagging));
    exporter3::ImportRequest request;
    request.selection = &selection;
    request.chosen = {EntityUuid(EntityKind::Tagging, tagging.uuid)};
    request.workspace = ws.get();
    std::vector<Uuid> handled;
    request.taggingHandler = [&](db::TaggingData& received) { handled.push_back(received.uuid); };
    ASSERT_TRUE(exporter3::importDocument(request));
    EXPECT_EQ(handled, std::vector<Uuid>{tagging.uuid});
    EXPECT_EQ(value("SELECT count(*) FROM taggings"), "0");
}

TEST_F(ImportTest, OverwritingATaggingKeepsItsRowAndMatch) {
    db::TaggingData local;
    local.name = "Local";
    local.matchId = MatchID{7};
    workspace::taggingSave(*ws, local);
    ASSERT_TRUE(local.id);

    db::TaggingData incoming;
    incoming.uuid = local.uuid;
    incoming.name = "Imported";
    selection.records.push_back(exporter3::EntityData(incoming));
    exporter3::ImportRequest request;
    request.selection = &selection;
    request.chosen = {EntityUuid(EntityKind::Tagging, local.uuid)};
    request.workspace = ws.get();
    request.overwrite = true;
    ASSERT_TRUE(exporter3::importDocument(request));

    auto stored = workspace::taggingReadByUuid(*ws, local.uuid);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name, "Imported");
    EXPECT_EQ(stored->id, local.id);
    EXPECT_EQ(stored->matchId, local.matchId);
    EXPECT_EQ(value("SELECT count(*) FROM taggings"), "1");
}

TEST_F(ImportTest, AvatarsTravelAndAreStoredOnlyForSavedEntities) {
    const std::vector<u8> picture(40, 0x5a), teamPicture(30, 0x33), localTeamPicture(25, 0x11);
    workspace::playerAvatarSetBytes(*ws, player.uuid, picture.data(), picture.size());
    exporter3::ExportRequest request;
    request.workspace = ws.get();
    request.ids = {EntityId(std::in_place_index<5>, *player.id)};
    ojson::Object document;
    ASSERT_TRUE(exporter3::buildDocument(request, document));
    const std::string text = exporter3::encodeText(document, false);
    auto read = exporter3::readDocument(reinterpret_cast<const u8*>(text.data()), static_cast<u32>(text.size()));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->avatars.size(), 1u) << "only the player has a picture";
    EXPECT_EQ(read->avatars[0].uuid, player.uuid);
    EXPECT_EQ(read->avatars[0].bytes, picture);
    selection = std::move(*read);
    selection.avatars.push_back({team.uuid, teamPicture});

    // The player is new to the workspace and saved; the team is kept, and so is its picture.
    exec("DELETE FROM players");
    exec("DELETE FROM players_avatars2");
    workspace::teamAvatarSetBytes(*ws, team.uuid, localTeamPicture.data(), localTeamPicture.size());
    ASSERT_TRUE(runImport(false));
    auto stored = workspace::playerAvatarGetBytes(*ws, player.uuid);
    EXPECT_EQ(std::vector<u8>(stored.data(), stored.data() + stored.size()), picture);
    auto kept = workspace::teamAvatarGetBytes(*ws, team.uuid);
    EXPECT_EQ(std::vector<u8>(kept.data(), kept.data() + kept.size()), localTeamPicture);
}

TEST_F(ImportTest, ExportIntoAnotherWorkspaceCopiesTheClosure) {
    const std::string targetDir = dir.str() + "/target";
    std::filesystem::create_directories(targetDir);
    Shared<Workspace> target = workspace::makeWorkspace(&host, targetDir);
    ASSERT_TRUE(ws_test::run(*target, workspace::init(*target, {})).isOk());

    exporter3::WorkspaceExportRequest request{ws.get(), target.get(), {EntityId(std::in_place_index<5>, *player.id)}};
    auto copied = exporter3::exportToWorkspace(request);
    ASSERT_TRUE(copied) << copied.error().message;
    EXPECT_FALSE(*copied);
    auto reread = workspace::playerGetByUuid(*target, player.uuid);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->name, "Ada");
    EXPECT_EQ(reread->team_uuid, team.uuid);
    EXPECT_EQ(reread->shortcut_uuid, playerShortcut.uuid);
    ASSERT_TRUE(workspace::teamGetByUuid(*target, team.uuid));
    EXPECT_EQ(workspace::teamGetByUuid(*target, team.uuid)->shortcut_uuid, teamShortcut.uuid);

    // Into the source itself without overwrite: every entity is already there and stays.
    const std::string before = counts();
    request.target = ws.get();
    request.ids = {EntityId(std::in_place_index<5>, *player.id)};
    auto same = exporter3::exportToWorkspace(request);
    ASSERT_TRUE(same);
    EXPECT_TRUE(*same);
    EXPECT_EQ(counts(), before);

    request.ids = {EntityId(std::in_place_index<5>, PlayerID(123456))};
    auto missing = exporter3::exportToWorkspace(request);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Failed to find UUID for id 123456");
}

}  // namespace
