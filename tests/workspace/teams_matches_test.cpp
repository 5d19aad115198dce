#include <gtest/gtest.h>

#include "util/json/json.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/teams.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;

class TeamsMatchesTest : public ws_test::EntityFixture {
protected:
    TeamID addTeam(std::string name) {
        db::TeamData team;
        team.name = std::move(name);
        workspace::teamSave(*ws, team);
        return *team.id;
    }
};

// Schemas before 38 have no shortcut column in players and teams: the accessors choose the
// statement by the workspace's version, so saves work on the tables as they were.
TEST_F(TeamsMatchesTest, StatementFollowsTheSchemaVersion) {
    for (const i32 version : {29, 30, 37, 38, 42}) {
        SCOPED_TRACE(version);
        const bool hasShortcut = version >= 38;
        exec("DROP TABLE teams");
        exec("DROP TABLE players");
        const char* shortcut = hasShortcut ? ",shortcut_uuid BLOB" : "";
        exec(fmt::format("CREATE TABLE teams(id INTEGER,uuid BLOB,name TEXT NOT NULL,creation_date TEXT,jpeg_data "
                         "BLOB,imported INTEGER DEFAULT 0{},PRIMARY KEY(id AUTOINCREMENT))",
                         shortcut));
        exec(fmt::format("CREATE TABLE players(id INTEGER,uuid BLOB,team_uuid BLOB,name TEXT,imported INTEGER "
                         "DEFAULT 0{},PRIMARY KEY(id AUTOINCREMENT))",
                         shortcut));
        ws->setUserVersion(version);

        db::TeamData team;
        team.name = "Reds";
        team.shortcut_uuid = filledUuid(5);
        ASSERT_NO_THROW(workspace::teamSave(*ws, team));
        db::PlayerData player;
        player.name = "Ada";
        player.team_uuid = team.uuid;
        player.shortcut_uuid = filledUuid(6);
        ASSERT_NO_THROW(workspace::playerSave(*ws, player));

        db::TeamData readTeam;
        ASSERT_TRUE(workspace::teamGet(*ws, *team.id, readTeam));
        db::PlayerData readPlayer;
        ASSERT_TRUE(workspace::playerGet(*ws, *player.id, readPlayer));
        EXPECT_EQ(readTeam.shortcut_uuid, hasShortcut ? filledUuid(5) : Uuid{});
        EXPECT_EQ(readPlayer.shortcut_uuid, hasShortcut ? filledUuid(6) : Uuid{});
        EXPECT_EQ(readPlayer.team_uuid, team.uuid);
        EXPECT_EQ(workspace::teamPlayerIds(*ws, team.uuid), std::vector<PlayerID>{*player.id});
    }
}

TEST_F(TeamsMatchesTest, TeamDatesReadFromBothStoredForms) {
    struct Case {
        const char* stored;
        Date expected;
    };
    const Case cases[] = {
        {"'31.12.2023'", {2023, 12, 31}},
        {"'2024-03-05'", {2024, 3, 5}},
        {"'someday'", {1970, 1, 1}},
        {"NULL", {1970, 1, 1}},
        {"20240305", {1970, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(fmt::format("INSERT INTO teams (uuid, name, creation_date) VALUES ({}, 'T', {})", blobLiteral(filledUuid(1)),
                         c.stored));
        const TeamID id{ws->database().getLastInsertRowid()};
        db::TeamData team;
        ASSERT_TRUE(workspace::teamGet(*ws, id, team));
        EXPECT_EQ(team.creation_date, c.expected);
        EXPECT_EQ(team.uuid, filledUuid(1));
        exec("DELETE FROM teams");
    }
}

TEST_F(TeamsMatchesTest, TeamJsonRoundTripAndDateErrors) {
    db::TeamData team;
    team.uuid = Uuid::random();
    team.name = "Reds";
    team.creation_date = {2024, 3, 5};
    ojson::Object written;
    ASSERT_TRUE(team.toJSON(written).has_value());
    EXPECT_EQ(written.getString("creation_date").payload(), "2024-03-05");
    EXPECT_EQ(written.find("shortcut_uuid"), nullptr);

    const std::string uuid = Uuid::random().toString();
    struct Case {
        std::string json;
        Optional<std::string> error;
        Date date;
    };
    const Case cases[] = {
        {R"({"uuid":")" + uuid + R"(","creation_date":"2024-3-5","name":"Blues"})", {}, {2024, 3, 5}},
        {R"({"uuid":")" + uuid + R"(","creation_date":"5.3.2024","name":"Blues"})", {}, {2024, 3, 5}},
        {R"({"uuid":")" + uuid + R"(","creation_date":"soon","name":"Blues"})", std::string(), {1999, 1, 1}},
        {R"({"uuid":")" + uuid + R"(","name":"Blues"})", std::string("entry \"creation_date\" not found"), {1999, 1, 1}},
        {R"({"uuid":")" + uuid + R"(","creation_date":"2024-3-5"})", std::string("entry \"name\" not found"), {2024, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ojson::ValuePtr document = ojson::parse(c.json);
        db::TeamData target;
        target.creation_date = {1999, 1, 1};
        const db::JsonResult result = target.fromJSON(*document->asObject());
        EXPECT_EQ(result.has_value(), !c.error.has_value());
        if (c.error) {
            EXPECT_EQ(result.error().message, *c.error);
        }
        EXPECT_EQ(target.uuid.toString(), uuid);
        EXPECT_EQ(target.creation_date, c.date);
    }
}

TEST_F(TeamsMatchesTest, TeamLookupsAndRemoval) {
    ws_test::ChangeRecorder<TeamID> changes(ws->teamsChanged);
    const TeamID reds = addTeam("Reds");
    const TeamID redsAgain = addTeam("Reds");
    addTeam("reds");
    EXPECT_EQ(workspace::teamIdsByName(*ws, "Reds"), (std::vector<TeamID>{reds, redsAgain}));
    EXPECT_EQ(workspace::teamUuidsByName(*ws, " Reds").size(), 0u);
    // Not imported is stored as 0 here.
    EXPECT_EQ(value(fmt::format("SELECT imported FROM teams WHERE id = {}", reds.value)), "0");

    const Uuid uuid = *workspace::teamUuidFromId(*ws, reds);
    db::PlayerData player;
    player.name = "Ada";
    player.team_uuid = uuid;
    workspace::playerSave(*ws, player);
    exec(fmt::format("INSERT INTO teams_avatars2 (team_uuid, image_data) VALUES ({}, x'00')", blobLiteral(uuid)));

    EXPECT_TRUE(workspace::teamRemove(*ws, reds).ok());
    EXPECT_EQ(changes.seen.back(), std::make_pair(reds, EntityChange::removed));
    EXPECT_EQ(value("SELECT COUNT(*) FROM teams_avatars2"), "0");
    EXPECT_FALSE(workspace::teamGetByUuid(*ws, uuid).has_value());
    // Players keep the uuid of their removed team.
    EXPECT_EQ(workspace::playerListIdsOfTeam(*ws, uuid), std::vector<PlayerID>{*player.id});
    const AsyncResult<> again = workspace::teamRemove(*ws, reds);
    EXPECT_EQ(again.errorText(), "Not found");
    EXPECT_TRUE(workspace::teamPlayerIds(*ws, Uuid{}).empty());
}

TEST_F(TeamsMatchesTest, MatchSaveReplacesTheWholeRow) {
    db::MatchData match;
    match.name = "Final";
    match.place = "Home";
    match.date = {2024, 3, 5};
    match.hour = {9, 30};
    match.guest_team_uuid = filledUuid(2);
    match.host_goals = 3;
    match.guest_goals = 1;
    workspace::matchSave(*ws, match);
    ASSERT_TRUE(match.id.has_value());
    const MatchID id = *match.id;
    exec(fmt::format("UPDATE matches SET uuid = x'01', host_team_name = 'H' WHERE id = {}", id.value));

    match.name = "Final (replay)";
    workspace::matchSave(*ws, match);
    EXPECT_EQ(match.id, std::optional(id));
    EXPECT_EQ(value("SELECT COUNT(*) FROM matches"), "1");
    EXPECT_EQ(value("SELECT typeof(uuid) || typeof(host_team_name) || typeof(host_team_uuid) || typeof(host_goals) "
                    "FROM matches"),
              "nullnullnullinteger");
    EXPECT_EQ(value("SELECT date || ' ' || hour FROM matches"), "2024-03-05 09:30");

    db::MatchData read;
    ASSERT_TRUE(workspace::matchGet(*ws, id, read));
    EXPECT_EQ(read.name, "Final (replay)");
    EXPECT_TRUE(read.host_team_uuid.isNull());
    EXPECT_EQ(read.guest_team_uuid, filledUuid(2));
    EXPECT_EQ(read.host_goals, 3);
    EXPECT_EQ(read.guest_goals, 1);
    EXPECT_EQ(read.hour, (TimeOfDay{9, 30}));
}

TEST_F(TeamsMatchesTest, MatchReadKeepsFieldsOfUnreadableColumns) {
    exec("INSERT INTO matches (name, date, hour, host_goals) VALUES ('Old', '05.03.2024', '7', NULL)");
    const MatchID old{ws->database().getLastInsertRowid()};
    exec("INSERT INTO matches (name, date, hour) VALUES ('Odd', 'in spring', 'noon')");
    const MatchID odd{ws->database().getLastInsertRowid()};

    db::MatchData read;
    read.hour = {0, 45};
    read.host_goals = 4;
    ASSERT_TRUE(workspace::matchGet(*ws, old, read));
    EXPECT_EQ(read.date, (Date{2024, 3, 5}));
    EXPECT_EQ(read.hour, (TimeOfDay{7, 45}));
    EXPECT_EQ(read.host_goals, 4);
    workspace::matchSave(*ws, read);
    EXPECT_EQ(value(fmt::format("SELECT date FROM matches WHERE id = {}", old.value)), "2024-03-05");

    db::MatchData defaults;
    ASSERT_TRUE(workspace::matchGet(*ws, odd, defaults));
    EXPECT_EQ(defaults.date, (Date{1970, 1, 1}));
    EXPECT_EQ(defaults.hour, (TimeOfDay{0, 0}));

    EXPECT_EQ(workspace::matchListIds(*ws), (std::vector<MatchID>{old, odd}));
    ws_test::ChangeRecorder<MatchID> changes(ws->matchesChanged);
    EXPECT_TRUE(workspace::matchRemove(*ws, old).ok());
    EXPECT_EQ(workspace::matchRemove(*ws, old).errorText(), "Match not found");
    EXPECT_FALSE(workspace::matchExists(*ws, old));
    db::MatchData untouched;
    EXPECT_FALSE(workspace::matchGet(*ws, old, untouched));
    EXPECT_EQ(changes.seen.size(), 2u);
}

}  // namespace
