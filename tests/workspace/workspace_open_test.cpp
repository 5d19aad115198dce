#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "util/fs/filesystem.h"
#include "util/json/json.h"
#include "workspace/backup.h"
#include "workspace/directory_tree.h"
#include "workspace/media/directory.h"
#include "workspace/migration_chain.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_test_support.h"

namespace {

using workspace::InitDatabaseResult;
using workspace::InitSettings;
using ws_test::run;

constexpr InitSettings kProgramWindow{true, false, true};
constexpr InitSettings kPresetImport{false, true, false};
constexpr InitSettings kExportPopup{false, false, false};

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

co::Task<void> noStep(Workspace&) { co_return; }

class WorkspaceOpenTest : public ws_test::WorkspaceFixture {
protected:
    // A complete workspace file whose stored version is then set to `version`.
    void makeFileAtVersion(int version) {
        openWorkspace();  // created, stamped, closed again
        raw().exec("PRAGMA user_version = " + std::to_string(version));
    }

    InitDatabaseResult open(InitSettings settings, Shared<Workspace>& ws) {
        ws = workspace::makeWorkspace(&host, dir.str());
        return run(*ws, workspace::init(*ws, settings));
    }

    std::size_t backupCount() { return workspace::listBackups(dir.str()).size(); }

    // Steps that do nothing but are present, so that the chain can run.
    static std::vector<workspace::MigrationStep> presentSteps() {
        std::vector<workspace::MigrationStep> steps = workspace::standardMigrationSteps();
        for (workspace::MigrationStep& s : steps) s.run = noStep;
        return steps;
    }
};

TEST_F(WorkspaceOpenTest, ANewDirectoryIsCreatedStampedBackedUpAndComplete) {
    Shared<Workspace> ws;
    ws_test::LogCapture log;
    InitDatabaseResult r = open(kProgramWindow, ws);
    const std::string lines = log.take();
    ASSERT_TRUE(r.isOk()) << r.message();
    EXPECT_TRUE(ws->isCreated());
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.notifications.empty());
    EXPECT_EQ(query("PRAGMA user_version"), "42");
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"), "27");
    EXPECT_EQ(query("PRAGMA synchronous"), "2") << "FULL again after the opening";
    EXPECT_EQ(backupCount(), 1u);
    EXPECT_EQ(lines.find("Migrating database"), std::string::npos);
    EXPECT_NE(lines.find("Database check: clean"), std::string::npos);
    EXPECT_NE(lines.find("Workspace database loaded"), std::string::npos);
}

TEST_F(WorkspaceOpenTest, ACurrentFileIsCheckedWithoutQuestionOrNotification) {
    makeFileAtVersion(42);
    const std::size_t backupsBefore = backupCount();
    Shared<Workspace> ws;
    ASSERT_TRUE(open(kProgramWindow, ws).isOk());
    EXPECT_FALSE(ws->isCreated());
    EXPECT_EQ(ws->versionAtOpen(), 42);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.notifications.empty());
    EXPECT_EQ(backupCount(), backupsBefore + 1) << "the periodic backup finds none and makes the first";
}

TEST_F(WorkspaceOpenTest, ANewerFileIsRefusedAndLeftUntouched) {
    makeFileAtVersion(43);
    const std::string before = readBytes(dbPath());
    for (InitSettings settings : {kProgramWindow, kPresetImport, kExportPopup}) {
        Shared<Workspace> ws;
        InitDatabaseResult r = open(settings, ws);
        EXPECT_EQ(r.error, workspace::kNewerVersionText);
        EXPECT_FALSE(r.updateNeeded);
    }
    EXPECT_EQ(readBytes(dbPath()), before);
}

TEST_F(WorkspaceOpenTest, AVeryOldFileIsRefusedWhenTheUpdateWouldStart) {
    makeFileAtVersion(11);
    const std::string before = readBytes(dbPath());
    Shared<Workspace> ws;
    InitDatabaseResult r = open(kPresetImport, ws);
    EXPECT_EQ(r.error, workspace::kVeryOldVersionText);
    EXPECT_EQ(readBytes(workspace::listBackups(dir.str()).front().path), before) << "the update's backup";

    r = open(kExportPopup, ws);
    EXPECT_TRUE(r.updateNeeded);
}

TEST_F(WorkspaceOpenTest, TheProgramWindowAsksBeforeUpdating) {
    host.translations["WORKSPACE.THIS_WORKSPACE_WILL_BE_UPDATED"] = "This workspace will be updated.";
    makeFileAtVersion(41);
    const std::size_t backupsBefore = backupCount();
    Shared<Workspace> ws;
    ws_test::LogCapture log;
    InitDatabaseResult r = open(kProgramWindow, ws);
    EXPECT_NE(log.take().find("Workspace is not OK: Please update workspace first before proceeding."), std::string::npos);
    EXPECT_TRUE(r.updateNeeded);
    EXPECT_EQ(r.message(), "Please update workspace first before proceeding.");
    ASSERT_EQ(host.boxes.size(), 1u);
    const ws_test::FakeHost::Box& box = host.boxes[0];
    EXPECT_EQ(box.text,
              "This workspace will be updated.\n\nDo not close the program even if it seems to be frozen. A backup file "
              "will be created automatically for your safety.");
    EXPECT_EQ(box.title, NotificationTitle::warning);
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.buttons[0].id, "OK");
    EXPECT_EQ(box.buttons[1].id, "CANCEL");

    host.press(0, "CANCEL");
    ws->taskRunner()->poll();
    EXPECT_EQ(query("PRAGMA user_version"), "41");
    EXPECT_EQ(backupCount(), backupsBefore);
}

TEST_F(WorkspaceOpenTest, PressingOkBacksUpAndUpdatesInTheBackground) {
    makeFileAtVersion(41);
    const std::size_t backupsBefore = backupCount();
    Shared<Workspace> ws;
    ASSERT_TRUE(open(kProgramWindow, ws).updateNeeded);
    ws->overrideMigrationSteps(presentSteps());
    host.press(0, "OK");
    EXPECT_EQ(backupCount(), backupsBefore + 1);
    ws->taskRunner()->poll();
    EXPECT_EQ(query("PRAGMA user_version"), "42");
    EXPECT_EQ(host.boxes.size(), 1u) << "no error box for a successful update";
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].second, workspace::kMigratedText);
}

TEST_F(WorkspaceOpenTest, AFailedBackgroundUpdateShowsItsErrorAndLeavesTheFileAsItWas) {
    makeFileAtVersion(40);
    Shared<Workspace> ws;
    ASSERT_TRUE(open(kProgramWindow, ws).updateNeeded);
    host.press(0, "OK");  // a current file has no players_avatars for the step to 41 to rebuild
    ws->taskRunner()->poll();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].title, NotificationTitle::error);
    EXPECT_EQ(host.boxes[1].text.rfind("Failed to migrate database to the newest version. Contact Tamrova for support.\nError message:\n", 0), 0u)
        << host.boxes[1].text;
    EXPECT_EQ(query("PRAGMA user_version"), "40");
    EXPECT_EQ(query("PRAGMA synchronous"), "2");
}

TEST_F(WorkspaceOpenTest, ThePresetImportUpdatesAtOnceAfterABackup) {
    makeFileAtVersion(41);
    const std::size_t backupsBefore = backupCount();
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    ws->overrideMigrationSteps(presentSteps());
    InitDatabaseResult r = run(*ws, workspace::init(*ws, kPresetImport));
    ASSERT_TRUE(r.isOk()) << r.message();
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(backupCount(), backupsBefore + 1);
    EXPECT_EQ(query("PRAGMA user_version"), "42");
    EXPECT_EQ(host.notifications.size(), 1u);
}

TEST_F(WorkspaceOpenTest, TheExportPopupRefusesAnOlderFileWithoutTouchingIt) {
    makeFileAtVersion(41);
    const std::string before = readBytes(dbPath());
    const std::size_t backupsBefore = backupCount();
    Shared<Workspace> ws;
    InitDatabaseResult r = open(kExportPopup, ws);
    EXPECT_TRUE(r.updateNeeded);
    EXPECT_EQ(backupCount(), backupsBefore);
    EXPECT_EQ(readBytes(dbPath()), before);
}

TEST_F(WorkspaceOpenTest, AnUpdateWhoseBackupFailsIsNotStarted) {
    makeFileAtVersion(41);
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    const auto fixed = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    ws->setClock([fixed] { return fixed; });
    std::filesystem::create_directory(workspace::backupFileName(dir.str(), fixed));
    InitDatabaseResult r = run(*ws, workspace::init(*ws, kPresetImport));
    EXPECT_EQ(r.error, workspace::kBackupFailedText);
    EXPECT_EQ(query("PRAGMA user_version"), "41");
}

TEST_F(WorkspaceOpenTest, StepsRunByThresholdsAgainstTheFirstVersionRead) {
    struct Case {
        int version;
        std::vector<int> targets;
    };
    const Case cases[] = {
        {12, {13, 19, 20, 21, 24, 25, 27, 28, 29, 30, 31, 32, 34, 36, 37, 38, 39, 40, 41, 42}},
        {15, {19, 20, 21, 24, 25, 27, 28, 29, 30, 31, 32, 34, 36, 37, 38, 39, 40, 41, 42}},
        {31, {32, 34, 36, 37, 38, 39, 40, 41, 42}},
        {35, {36, 37, 38, 39, 40, 41, 42}},
        {41, {42}},
    };
    for (const Case& c : cases) {
        makeFileAtVersion(c.version);
        std::vector<int> ran;
        std::vector<workspace::MigrationStep> steps = workspace::standardMigrationSteps();
        for (workspace::MigrationStep& s : steps) {
            s.run = [&ran, target = s.target](Workspace& ws) -> co::Task<void> {
                EXPECT_EQ(ws.userVersion(), ws.versionAtOpen()) << "no step writes the version";
                ran.push_back(target);
                co_return;
            };
        }
        Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
        ws->overrideMigrationSteps(std::move(steps));
        ws_test::LogCapture log;
        InitDatabaseResult r = run(*ws, workspace::init(*ws, kPresetImport));
        const std::string lines = log.take();
        ASSERT_TRUE(r.isOk()) << r.message();
        EXPECT_EQ(ran, c.targets) << "version " << c.version;
        std::string expectedLines;
        std::size_t at = 0;
        for (int target : c.targets) {
            const std::string line = "Migrating database to version " + std::to_string(target) + "\n";
            at = lines.find(line, at);
            ASSERT_NE(at, std::string::npos) << line;
        }
        EXPECT_EQ(query("PRAGMA user_version"), "42");
        ws.reset();
    }
}

TEST_F(WorkspaceOpenTest, AFailingStepLeavesSchemaAndVersionAsTheyWere) {
    makeFileAtVersion(30);
    raw().exec("DROP TABLE pitches");
    std::vector<workspace::MigrationStep> steps = presentSteps();
    steps[10].run = [](Workspace& ws) -> co::Task<void> {  // the step to 31 changes the schema, then fails
        ws.database().exec("ALTER TABLE teams ADD COLUMN half_done TEXT");
        throw std::runtime_error("disk on fire");
        co_return;
    };
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    ws->overrideMigrationSteps(std::move(steps));
    InitDatabaseResult r = run(*ws, workspace::init(*ws, kPresetImport));
    EXPECT_EQ(r.error,
              "Failed to migrate database to the newest version. Contact Tamrova for support.\nError message:\ndisk on fire");
    EXPECT_EQ(ws->userVersion(), 30);
    EXPECT_EQ(query("PRAGMA user_version"), "30");
    EXPECT_EQ(query("SELECT count(*) FROM pragma_table_info('teams') WHERE name = 'half_done'"), "0");
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE name = 'pitches'"), "0") << "the tables pass rolled back too";
    EXPECT_EQ(query("PRAGMA synchronous"), "2");
}

TEST_F(WorkspaceOpenTest, InitServicesRestoresStoredAnalysesOfExistingMedia) {
    openWorkspace();
    {
        SQLite::Database db = raw();
        db.exec("INSERT INTO media (id, type, dir_id) VALUES (7, 'file', 0)");
        db.exec("INSERT INTO analysis_tasks (uuid, target_media_id) VALUES (x'0102030405060708090a0b0c0d0e0f10', 7)");
        db.exec("INSERT INTO analysis_tasks (uuid, target_media_id, strip_uuid) VALUES "
                "(x'1112131415161718191a1b1c1d1e1f20', 99, x'2122232425262728292a2b2c2d2e2f30')");
    }
    ws_test::LogCapture log;
    Shared<Workspace> ws = openWorkspace();
    const std::string lines = log.take();
    EXPECT_EQ(ws->taskQueues().analysing->count(), 1u);
    std::size_t first = lines.find("Querying AnalysisTask uuid=");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(lines.find("Querying AnalysisTask uuid=", first + 1), std::string::npos);
}

TEST_F(WorkspaceOpenTest, ALoadedTreeWithChildrenIsWrittenBackAndATreeItCannotReadFailsTheOpening) {
    Shared<Workspace> ws = openWorkspace();
    Shared<media::Directory> child = ws->rootDirectory()->addChild();
    child->setName("Matches");
    workspace::saveDirectoryTree(*ws);
    ws.reset();

    ws = openWorkspace();
    ASSERT_EQ(ws->rootDirectory()->childCount(), 1u);
    EXPECT_EQ(ws->rootDirectory()->child(0)->name(), "Matches");
    EXPECT_EQ(ws->rootDirectory()->child(0)->id(), 1);
    ws.reset();

    raw().exec("UPDATE info SET data = CAST('{\"id\":0}' AS BLOB) WHERE name = 'directory_tree'");
    ws = workspace::makeWorkspace(&host, dir.str());
    InitDatabaseResult r = run(*ws, workspace::init(*ws, kProgramWindow));
    EXPECT_NE(r.error.find("Cannot load directory tree"), std::string::npos) << r.error;
}

}  // namespace
