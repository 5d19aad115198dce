#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "workspace/avatars.h"
#include "workspace/export3/export_builder.h"
#include "workspace/export3/export_reader.h"
#include "workspace/export3/import.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/teams.h"
#include "workspace/entity_test_support.h"

namespace {

class TransferEndToEndTest : public ws_test::EntityFixture {
protected:
    Shared<Workspace> openAt(const std::string& path) {
        std::filesystem::create_directories(path);
        Shared<Workspace> opened = workspace::makeWorkspace(&host, path);
        EXPECT_TRUE(ws_test::run(*opened, workspace::init(*opened, {})).isOk());
        return opened;
    }
};

std::vector<u8> bytesOf(const uniqdata<unsigned char>& data) { return {data.data(), data.data() + data.size()}; }

TEST_F(TransferEndToEndTest, PlayersTeamsAndATaggingSurviveFileImportAndReopen) {
    std::vector<db::TeamData> teams(2);
    teams[0].name = "Reds";
    teams[1].name = "Blues";
    for (auto& team : teams) ASSERT_TRUE(workspace::teamSave(*ws, team));
    std::vector<db::PlayerData> players(3);
    std::vector<EntityId> ids;
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i].name = "Player " + std::to_string(i);
        players[i].team_uuid = teams[i % 2].uuid;
        ASSERT_TRUE(workspace::playerSave(*ws, players[i]));
        ids.emplace_back(std::in_place_index<5>, *players[i].id);
    }
    const std::vector<u8> picture(64, 0x7e);
    workspace::playerAvatarSetBytes(*ws, players[1].uuid, picture.data(), picture.size());
    workspace::teamAvatarSetBytes(*ws, teams[0].uuid, picture.data(), picture.size());
    db::TaggingData tagging;
    tagging.name = "Final";
    workspace::taggingSave(*ws, tagging);
    ids.emplace_back(std::in_place_index<7>, *tagging.id);

    const std::string file = dir.str() + "/transfer.zem3";
    exporter3::ExportRequest request;
    request.workspace = ws.get();
    request.ids = ids;
    ASSERT_TRUE(exporter3::writeFile(file, request));

    const std::string targetDir = dir.str() + "/b";
    {
        Shared<Workspace> target = openAt(targetDir);
        auto read = exporter3::readDocumentFile(file);
        ASSERT_TRUE(read) << read.error().message;
        exporter3::ImportRequest import;
        import.selection = &*read;
        for (const Uuid& uuid : read->uuids)
            if (const auto* record = read->findRecord(uuid)) import.chosen.push_back(*record->entityUuid());
        import.workspace = target.get();
        auto imported = exporter3::importDocument(import);
        ASSERT_TRUE(imported) << imported.error().message;
        EXPECT_FALSE(*imported);
    }

    Shared<Workspace> reopened = openAt(targetDir);
    for (const auto& player : players) {
        auto stored = workspace::playerGetByUuid(*reopened, player.uuid);
        ASSERT_TRUE(stored) << player.name;
        EXPECT_EQ(stored->name, player.name);
        EXPECT_EQ(stored->team_uuid, player.team_uuid);
    }
    for (const auto& team : teams) {
        auto stored = workspace::teamGetByUuid(*reopened, team.uuid);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name, team.name);
    }
    EXPECT_EQ(bytesOf(workspace::playerAvatarGetBytes(*reopened, players[1].uuid)), picture);
    EXPECT_EQ(bytesOf(workspace::teamAvatarGetBytes(*reopened, teams[0].uuid)), picture);
    EXPECT_TRUE(bytesOf(workspace::playerAvatarGetBytes(*reopened, players[0].uuid)).empty());
    auto storedTagging = workspace::taggingReadByUuid(*reopened, tagging.uuid);
    // The name is a column of the source's row, not part of the travelling document.
    ASSERT_TRUE(storedTagging.has_value());
}

}  // namespace
