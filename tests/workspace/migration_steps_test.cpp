#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "workspace/backup.h"
#include "workspace/migration_chain.h"
#include "workspace/soft_assertions.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "entity_test_support.h"

namespace {

using ws_test::blobLiteral;
using ws_test::filledUuid;
using ws_test::run;

// Step bodies run on a fresh workspace whose tables are first put back into an older layout.
class MigrationStepsTest : public ws_test::EntityFixture {};

TEST_F(MigrationStepsTest, TagGroupMembersMoveIntoTheVersion27TableAndGainAnOrder) {
    exec("DROP TABLE tag_groups_entries");
    exec("CREATE TABLE tag_groups_entries(id INTEGER,tag_group_id INTEGER,entry_type TEXT,entry_id INTEGER,"
         "PRIMARY KEY(id AUTOINCREMENT))");
    exec("CREATE TABLE tag_groups_entry(tag_group_id, tag_id)");
    // A member without a tag id and one with a text group id are dropped silently.
    exec("INSERT INTO tag_groups_entry VALUES(1, 5), (1, NULL), ('x', 7), (2, 6)");
    exec("DROP TABLE tag_groups");
    exec("CREATE TABLE tag_groups(id INTEGER, name TEXT)");
    exec("INSERT INTO tag_groups VALUES(1, 'a'), (2, 'b')");

    run(*ws, ws->migrateToVersion27());
    run(*ws, ws->migrateToVersion30());
    EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'tag_groups_entry'"), "0");
    EXPECT_EQ(value("SELECT group_concat(id || ':' || tag_group_id || ':' || entry_type || ':' || entry_id || ':' || "
                    "entry_order, ' ') FROM (SELECT * FROM tag_groups_entries ORDER BY id)"),
              "1:1:tag:5:0 2:2:tag:6:0");
    EXPECT_EQ(value("SELECT group_concat(variant) FROM tag_groups"), "normal,normal");
}

TEST_F(MigrationStepsTest, LayoutStepsAddRenameAndFillColumns) {
    exec("DROP TABLE reports");
    exec("CREATE TABLE reports(id INTEGER, name TEXT)");
    exec("INSERT INTO reports VALUES(1, 'r')");
    exec("CREATE TABLE teams_avatars(id INTEGER, team_id INTEGER, jpeg_data BLOB)");
    exec("CREATE TABLE players_avatars(id INTEGER, player_id INTEGER, jpeg_data BLOB)");
    exec("INSERT INTO teams_avatars VALUES(1, 3, x'aa')");
    exec("DROP TABLE shortcuts");
    exec("CREATE TABLE shortcuts(id INTEGER, type TEXT, shortcut TEXT)");
    exec("INSERT INTO shortcuts VALUES(1, 'tag', 'a'), (2, 'tag', 'b')");
    exec("CREATE TABLE lists_order(id INTEGER)");

    run(*ws, ws->migrateToVersion13());
    run(*ws, ws->migrateToVersion20());
    run(*ws, ws->migrateToVersion21());  // the current tables have `imported` already: unchanged
    run(*ws, ws->migrateToVersion29());
    run(*ws, ws->migrateToVersion32());
    run(*ws, ws->migrateToVersion37());
    EXPECT_EQ(value("SELECT creation_date FROM reports"), "NULL");
    EXPECT_EQ(value("SELECT hex(image_data) FROM teams_avatars"), "AA");
    EXPECT_EQ(value("SELECT count(*) FROM pragma_table_info('players_avatars') WHERE name = 'image_data'"), "1");
    EXPECT_EQ(value("SELECT group_concat(mod_shift || mod_ctrl || mod_alt) FROM shortcuts"), "000,000");
    EXPECT_EQ(value("SELECT count(DISTINCT uuid) FROM shortcuts WHERE length(uuid) = 16"), "2");
    EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name = 'lists_order'"), "0");
    // A second rename finds no jpeg_data: the chain's transaction is what makes a failure harmless.
    EXPECT_ANY_THROW(run(*ws, ws->migrateToVersion20()));
}

TEST_F(MigrationStepsTest, PlayerNamesJoinTheSurnameWhenBothAreText) {
    exec("ALTER TABLE players ADD COLUMN surname TEXT");
    exec("INSERT INTO players(id, name, surname) VALUES(1, 'Ana', 'Silva'), (2, ' Bo ', ''), (3, 'Cy', NULL), "
         "(4, 'Di', x'01')");
    run(*ws, ws->migrateToVersion36());
    EXPECT_EQ(value("SELECT group_concat(name, '|') FROM (SELECT name FROM players ORDER BY id)"), "Ana Silva|Bo|Cy|Di");
    EXPECT_EQ(value("SELECT count(*) FROM pragma_table_info('players') WHERE name = 'surname'"), "0");
}

TEST_F(MigrationStepsTest, PlayerPhysicalDataBecomesMetadataText) {
    for (const char* column : {"remote_player_id INTEGER", "birth_date TEXT", "height REAL", "weight REAL", "number INTEGER"})
        exec(std::string("ALTER TABLE players ADD COLUMN ") + column);
    exec("INSERT INTO players(id, name, birth_date, height, weight, number) VALUES(1, 'Ana', '2001-02-03', 182.5, NULL, 9)");
    run(*ws, ws->migrateToVersion31());
    EXPECT_EQ(value("SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM players_metadata ORDER BY id)"),
              "birth_date=2001-02-03 height=182.500000 weight=0.000000 number=9");
    EXPECT_EQ(value("SELECT count(*) FROM pragma_table_info('players')"), "6") << "back to the current columns";
}

TEST_F(MigrationStepsTest, TeamAndMemberReferencesBecomeUuids) {
    exec("ALTER TABLE teams ADD COLUMN remote_team_id INTEGER");
    for (const char* column : {"remote_match_id", "remote_host_team_id", "remote_guest_team_id"})
        exec(std::string("ALTER TABLE matches ADD COLUMN ") + column + " INTEGER");
    exec("ALTER TABLE players ADD COLUMN team_id INTEGER");
    exec("INSERT INTO teams(id, uuid, name) VALUES(3, " + blobLiteral(filledUuid(3)) + ", 'T')");
    exec("INSERT INTO matches(id, remote_host_team_id, remote_guest_team_id) VALUES(1, 3, 99), (2, NULL, 3)");
    exec("INSERT INTO players(id, uuid, name, team_id) VALUES(1, " + blobLiteral(filledUuid(1)) + ", 'A', 3), (2, " +
         blobLiteral(filledUuid(2)) + ", 'B', 42)");
    run(*ws, ws->migrateToVersion39());
    const std::string t = "03030303030303030303030303030303";
    EXPECT_EQ(value("SELECT group_concat(coalesce(nullif(hex(host_team_uuid), ''), '-') || '/' || coalesce(nullif(hex(guest_team_uuid), ''), '-'), "
                    "' ') FROM (SELECT * FROM matches ORDER BY id)"),
              t + "/- -/" + t);
    EXPECT_EQ(value("SELECT group_concat(coalesce(nullif(hex(team_uuid), ''), '-'), ' ') FROM (SELECT * FROM players ORDER BY id)"),
              t + " -");

    exec("DROP TABLE tag_groups_entries");
    exec("CREATE TABLE tag_groups_entries(id INTEGER,tag_group_id INTEGER,entry_type TEXT,entry_id INTEGER,"
         "entry_order INTEGER DEFAULT 0,PRIMARY KEY(id AUTOINCREMENT))");
    exec("CREATE INDEX tag_groups_entries_entry_id ON tag_groups_entries(entry_id)");
    exec("INSERT INTO tags(id, uuid, name) VALUES(5, " + blobLiteral(filledUuid(5)) + ", 'tag')");
    exec("INSERT INTO tag_groups_entries(id, tag_group_id, entry_type, entry_id) VALUES(1, 1, 'tag', 5), "
         "(2, 1, 'team', 3), (3, 1, 'player', 77), (4, 1, 'Tag', 5), (5, 1, 'tag', NULL)");
    const std::size_t before = ws->softAssertions().count();
    run(*ws, ws->migrateToVersion40());
    EXPECT_EQ(value("SELECT group_concat(coalesce(nullif(substr(hex(entry_uuid), 1, 2), ''), '-'), ' ') FROM "
                    "(SELECT * FROM tag_groups_entries ORDER BY id)"),
              "05 03 - - -");
    const auto& texts = ws->softAssertions().texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()),
              (std::vector<std::string>{"entry", "entry uuid none", "type"}));
    EXPECT_EQ(value("SELECT count(*) FROM pragma_table_info('tag_groups_entries')"), "4");
}

TEST_F(MigrationStepsTest, AvatarsAreKeyedByOwnerUuidWithoutDuplicates) {
    exec("DROP TABLE players_avatars2");
    exec("DROP TABLE teams_avatars2");
    exec("CREATE TABLE players_avatars(id INTEGER, player_id, image_data BLOB)");
    exec("CREATE TABLE teams_avatars(id INTEGER, team_id, image_data BLOB)");
    exec("INSERT INTO players(id, uuid, name) VALUES(1, " + blobLiteral(filledUuid(1)) + ", 'A')");
    exec("INSERT INTO teams(id, uuid, name) VALUES(3, " + blobLiteral(filledUuid(3)) + ", 'T')");
    // A duplicate of player 1, an unknown player and a NULL owner (both left with '', one kept).
    exec("INSERT INTO players_avatars VALUES(1, 1, x'01'), (2, 1, x'02'), (3, 99, x'03'), (4, NULL, x'04')");
    exec("INSERT INTO teams_avatars VALUES(7, 3, x'07')");
    const std::size_t before = ws->softAssertions().count();
    run(*ws, ws->migrateToVersion41());
    EXPECT_EQ(value("SELECT group_concat(id || ':' || hex(player_uuid) || ':' || hex(image_data), ' ') FROM "
                    "(SELECT * FROM players_avatars2 ORDER BY id)"),
              "1:01010101010101010101010101010101:01 3::03");
    EXPECT_EQ(value("SELECT id || ':' || hex(team_uuid) FROM teams_avatars2"), "7:03030303030303030303030303030303");
    const auto& texts = ws->softAssertions().texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()),
              (std::vector<std::string>{"col_ext_id", "player request none", "ext_uuid none", "cleaned-up double uuid"}));
    EXPECT_EQ(value("SELECT count(*) FROM sqlite_master WHERE name IN ('players_avatars', 'teams_avatars')"), "0");
    // Not repeatable: the "2" tables exist now.
    EXPECT_ANY_THROW(run(*ws, ws->migrateToVersion41()));
}

TEST_F(MigrationStepsTest, LegacyUuidsGainTheirMarksWithoutTouchingAnyOtherColumn) {
    auto legacy = [](u8 fill) { return filledUuid(fill); };  // the low nibbles of bytes 6 and 8 are unmarked
    auto marked = [](u8 fill, u8 variant) {
        Uuid uuid = filledUuid(fill);
        uuid.bytes[6] = static_cast<u8>((fill & 0xF0) | 0x4);
        uuid.bytes[8] = static_cast<u8>((fill & 0xF0) | variant);
        return uuid;
    };
    // Columns of the older team layout that a whole-row save would not name.
    exec("ALTER TABLE teams ADD COLUMN remote_team_id INTEGER");
    exec("ALTER TABLE teams ADD COLUMN shortcut_id INTEGER");
    exec("INSERT INTO teams(id, uuid, name, jpeg_data, remote_team_id, shortcut_id) VALUES(1, " +
         blobLiteral(legacy(0x11)) + ", 'T', x'ff', 5, 3)");
    // A media without a directory, in the trash table, and a cloud-connected one.
    exec("INSERT INTO media(id, uuid, name, type, dir_id) VALUES(1, " + blobLiteral(legacy(0x33)) +
         ", 'm', 'file', NULL)");
    exec("INSERT INTO media_trashcan VALUES(1, '2200-01-01T00:00:00Z')");
    exec("INSERT INTO media(id, uuid, name, type, dir_id, cloud_connected) VALUES(2, " + blobLiteral(legacy(0x44)) +
         ", 'c', 'file', 1, 1)");
    db::TagData tag;
    tag.uuid = legacy(0x55);
    tag.name = "Goal";
    tag.deactivation_tags = {legacy(0x66)};
    tag.activation_tags = {legacy(0x66)};
    tag.activation_labels = {legacy(0x77)};
    ASSERT_TRUE(workspace::tagSave(*ws, tag));
    db::TagData current;
    current.uuid = marked(0x22, 0xB);
    ASSERT_TRUE(workspace::tagSave(*ws, current));

    // Params that do not read are kept as stored.
    exec("INSERT INTO tags(id, uuid, name, params) VALUES(9, " + blobLiteral(legacy(0xCC)) + ", 'Odd', x'c1')");

    run(*ws, ws->migrateToVersion25());
    EXPECT_EQ(value("SELECT lower(hex(uuid)) || ' ' || hex(params) FROM tags WHERE id = 9"),
              blobLiteral(marked(0xCC, 0xA)).substr(2, 32) + " C1");
    EXPECT_EQ(
        value(
            "SELECT lower(hex(uuid)) || ' ' || name || ' ' || hex(jpeg_data) || ' ' || remote_team_id || ' ' || shortcut_id "
            "FROM teams"),
        blobLiteral(marked(0x11, 0xA)).substr(2, 32) + " T FF 5 3");
    EXPECT_EQ(value("SELECT lower(hex(uuid)) || ' ' || quote(dir_id) FROM media WHERE id = 1"),
              blobLiteral(marked(0x33, 0xA)).substr(2, 32) + " NULL");
    EXPECT_EQ(value("SELECT count(*) FROM media_trashcan"), "1");
    EXPECT_EQ(value("SELECT lower(hex(uuid)) FROM media WHERE id = 2"), blobLiteral(legacy(0x44)).substr(2, 32));
    db::TagData read;
    ASSERT_TRUE(workspace::tagGet(*ws, *tag.id, read));
    EXPECT_EQ(read.uuid, marked(0x55, 0xA));
    EXPECT_EQ(read.deactivation_tags, std::vector<Uuid>{marked(0x66, 0xA)});
    EXPECT_EQ(read.activation_tags, std::vector<Uuid>{legacy(0x66)});
    EXPECT_EQ(read.activation_labels, std::vector<Uuid>{legacy(0x77)});
    EXPECT_EQ(read.name, "Goal");
    ASSERT_TRUE(workspace::tagGet(*ws, *current.id, read));
    EXPECT_EQ(read.uuid, marked(0x22, 0xB)) << "already in the current form";
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class MigrationChainTest : public ws_test::WorkspaceFixture {};

TEST_F(MigrationChainTest, AVersionNeedingAStepMissingFromThisBuildIsRefusedBeforeAnyStatement) {
    openWorkspace();
    raw().exec("PRAGMA user_version = 26");
    const std::string before = fileBytes(dbPath());
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    std::vector<workspace::MigrationStep> steps = workspace::standardMigrationSteps();
    for (workspace::MigrationStep& step : steps)
        if (step.target == 34) step.run = {};
    ws->overrideMigrationSteps(std::move(steps));
    ws_test::LogCapture log;
    workspace::InitDatabaseResult r = run(*ws, workspace::init(*ws, workspace::InitSettings{false, true, false}));
    const std::string lines = log.take();
    EXPECT_NE(r.message().find("The update to version 34 is not available in this build"), std::string::npos)
        << r.message();
    EXPECT_EQ(lines.find("Migrating database to version"), std::string::npos) << "no step started";
    EXPECT_EQ(query("PRAGMA user_version"), "26");
    EXPECT_EQ(fileBytes(dbPath()), before);
}

co::Task<void> skippedStep(Workspace&) { co_return; }

TEST_F(MigrationChainTest, FilesBelow27GetTheirMemberTableInTheLayoutTheSteps27To40Expect) {
    openWorkspace();
    raw().exec("DROP TABLE tag_groups_entries");
    raw().exec("CREATE TABLE tag_groups_entry(tag_group_id INTEGER, tag_id INTEGER)");
    raw().exec("INSERT INTO tag_groups_entry VALUES(1, 5)");
    raw().exec("PRAGMA user_version = 26");
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    std::vector<workspace::MigrationStep> steps = workspace::standardMigrationSteps();
    // What the step to 40 would find; the chain then stops, since the rest is not under test.
    std::string seenAt40;
    for (workspace::MigrationStep& step : steps) {
        if (step.target == 40) {
            step.run = [&seenAt40](Workspace& w) -> co::Task<void> {
                SQLite::Statement q(w.database(), "SELECT tag_group_id || ':' || entry_type || ':' || entry_id || "
                                                  "':' || entry_order FROM tag_groups_entries");
                if (q.executeStep()) seenAt40 = q.getColumn(0).getString();
                throw std::runtime_error("stop here");
                co_return;
            };
        } else if (step.target != 27 && step.target != 30) {
            step.run = skippedStep;
        }
    }
    ws->overrideMigrationSteps(std::move(steps));
    workspace::InitDatabaseResult r = run(*ws, workspace::init(*ws, workspace::InitSettings{false, true, false}));
    EXPECT_NE(r.message().find("stop here"), std::string::npos) << r.message();
    EXPECT_EQ(seenAt40, "1:tag:5:0");
    EXPECT_EQ(query("PRAGMA user_version"), "26");
}

TEST_F(MigrationChainTest, AVersion40FileWithOldAvatarTablesMigratesTo42InOneGo) {
    openWorkspace();
    raw().exec("DROP TABLE players_avatars2");
    raw().exec("DROP TABLE teams_avatars2");
    raw().exec("CREATE TABLE players_avatars(id INTEGER, player_id INTEGER, image_data BLOB)");
    raw().exec("CREATE TABLE teams_avatars(id INTEGER, team_id INTEGER, image_data BLOB)");
    raw().exec("INSERT INTO players(id, uuid, name) VALUES(1, " + blobLiteral(filledUuid(1)) + ", 'Ana Silva')");
    raw().exec("INSERT INTO teams(id, uuid, name) VALUES(3, " + blobLiteral(filledUuid(3)) + ", 'T')");
    raw().exec("INSERT INTO players_avatars VALUES(1, 1, x'01'), (2, 1, x'02')");
    raw().exec("INSERT INTO teams_avatars VALUES(7, 3, x'07')");
    raw().exec("PRAGMA user_version = 40");
    const std::size_t backupsBefore = workspace::listBackups(dir.str()).size();
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    ws_test::LogCapture log;
    workspace::InitDatabaseResult r = run(*ws, workspace::init(*ws, workspace::InitSettings{false, true, false}));
    const std::string lines = log.take();
    ASSERT_TRUE(r.isOk()) << r.message();
    EXPECT_NE(lines.find("Migrating database to version 41"), std::string::npos);
    EXPECT_NE(lines.find("Migrating database to version 42"), std::string::npos);
    EXPECT_EQ(lines.find("Migrating database to version 40"), std::string::npos);
    EXPECT_EQ(query("PRAGMA user_version"), "42");
    EXPECT_EQ(workspace::listBackups(dir.str()).size(), backupsBefore + 1);
    EXPECT_EQ(query("SELECT group_concat(id || ':' || hex(player_uuid), ' ') FROM players_avatars2"),
              "1:01010101010101010101010101010101");
    EXPECT_EQ(query("SELECT hex(team_uuid) FROM teams_avatars2"), "03030303030303030303030303030303");
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE name IN ('players_avatars2_player_uuid', "
                    "'teams_avatars2_team_uuid')"),
              "2")
        << "the unique indexes of the current schema";
}

}  // namespace
