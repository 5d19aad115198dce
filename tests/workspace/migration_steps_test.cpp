#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "workspace/migration_chain.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "entity_test_support.h"

namespace {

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
    ws_test::LogCapture log;
    workspace::InitDatabaseResult r = run(*ws, workspace::init(*ws, workspace::InitSettings{false, true, false}));
    const std::string lines = log.take();
    EXPECT_NE(r.message().find("The update to version 31 is not available in this build"), std::string::npos)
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

}  // namespace
