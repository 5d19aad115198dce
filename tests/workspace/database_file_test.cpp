#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <fstream>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/error.h"
#include "util/fs/filesystem.h"
#include "workspace/importer_checks.h"
#include "workspace/backup.h"
#include "workspace/comments.h"
#include "workspace/sql.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"
#include "workspace_test_support.h"

namespace {

using namespace std::chrono_literals;
using ws_test::run;
using Clock = std::chrono::system_clock;

// Backup names carry the local date-time: the tests pin the zone.
class UtcZone {
public:
    UtcZone() {
        const char* tz = std::getenv("TZ");
        if (tz) previous_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

void touch(const std::string& path) { std::ofstream(path) << "x"; }

// ---- opening the file ----

class WorkspaceDatabaseFileTest : public ws_test::WorkspaceFixture {};

TEST_F(WorkspaceDatabaseFileTest, OpeningCreatesTheDirectoryAndMarksANewFile) {
    const std::string nested = dir.file("a/b/match");
    Workspace ws(&host, nested);
    ws.openDatabase();
    EXPECT_TRUE(ws.isCreated());
    EXPECT_TRUE(fs::exists(nested + "/workspace.db"));
}

TEST_F(WorkspaceDatabaseFileTest, AnEmptyFileLeftByAnInterruptedCreationCountsAsNew) {
    touch(dbPath());
    std::filesystem::resize_file(dbPath(), 0);
    Shared<Workspace> ws = openWorkspace();
    EXPECT_TRUE(ws->isCreated());
    EXPECT_EQ(ws->userVersion(), 42);
}

TEST_F(WorkspaceDatabaseFileTest, AFileWithSchemaButVersionZeroIsNotNew) {
    {
        SQLite::Database db(dbPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE media (id INTEGER)");
    }
    Workspace ws(&host, dir.str());
    ws.openDatabase();
    EXPECT_FALSE(ws.isCreated());
}

TEST_F(WorkspaceDatabaseFileTest, ASecondOpenerOfTheSameWorkspaceIsRefused) {
    Shared<Workspace> first = openWorkspace();
    Workspace second(&host, dir.str());
    try {
        second.openDatabase();
        FAIL() << "a second opener must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("already open in another program"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(second.hasDatabase());
    first.reset();
    Workspace third(&host, dir.str());
    EXPECT_NO_THROW(third.openDatabase());
}

TEST_F(WorkspaceDatabaseFileTest, AWriteWaitsForAnotherConnectionsLockInsteadOfFailing) {
    Shared<Workspace> ws = openWorkspace();
    std::atomic<bool> locked{false};
    std::thread other([&] {
        SQLite::Database db = raw();
        db.exec("BEGIN IMMEDIATE");
        db.exec("INSERT INTO comments (text) VALUES ('other')");
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.exec("COMMIT");
    });
    while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NO_THROW(ws->database().exec("INSERT INTO comments (text) VALUES ('ours')"));
    other.join();
    EXPECT_EQ(query("SELECT group_concat(text) FROM comments"), "other,ours");
}

TEST_F(WorkspaceDatabaseFileTest, UserVersionIsReadOnceAndWrittenThrough) {
    Workspace ws(&host, dir.str());
    ws.openDatabase();
    EXPECT_EQ(ws.userVersion(), 0);
    raw().exec("PRAGMA user_version = 7");
    EXPECT_EQ(ws.userVersion(), 0) << "served from the cache";
    ws.setUserVersion(-3);
    EXPECT_EQ(ws.userVersion(), -3);
    EXPECT_EQ(query("PRAGMA user_version"), "-3");
}

TEST_F(WorkspaceDatabaseFileTest, TransactionsCommitRollBackAndRollBackWhenDropped) {
    Shared<Workspace> ws = openWorkspace();
    auto count = [&] { return query("SELECT count(*) FROM comments"); };

    Shared<workspace::Transaction> t = workspace::beginTransaction(*ws);
    ws->database().exec("INSERT INTO comments (text) VALUES ('kept')");
    t->commit();
    t->commit();  // detached: nothing happens
    EXPECT_EQ(count(), "1");

    t = workspace::beginTransaction(*ws);
    ws->database().exec("INSERT INTO comments (text) VALUES ('undone')");
    t->rollback();
    EXPECT_EQ(count(), "1");

    {
        ws_test::LogCapture log;
        Shared<workspace::Transaction> dropped = workspace::beginTransaction(*ws);
        ws->database().exec("INSERT INTO comments (text) VALUES ('dropped')");
        dropped.reset();
        EXPECT_NE(log.take().find("Transaction released without commit, rolling back"), std::string::npos);
    }
    EXPECT_EQ(count(), "1");

    Shared<workspace::Transaction> outer = workspace::beginTransaction(*ws);
    EXPECT_THROW(workspace::beginTransaction(*ws), SQLite::Exception) << "transactions do not nest";
    outer->rollback();
}

TEST_F(WorkspaceDatabaseFileTest, AtomicScopesNestInsideATransaction) {
    Shared<Workspace> ws = openWorkspace();
    Shared<workspace::Transaction> t = workspace::beginTransaction(*ws);
    {
        workspace::AtomicScope kept(*ws);
        ws->database().exec("INSERT INTO comments (text) VALUES ('a')");
        kept.release();
    }
    {
        workspace::AtomicScope undone(*ws);
        ws->database().exec("INSERT INTO comments (text) VALUES ('b')");
    }
    t->commit();
    EXPECT_EQ(query("SELECT group_concat(text) FROM comments"), "a");
}

// Change signals of rows saved inside a transaction or savepoint wait for its outcome: they go
// out at the outermost commit, and those of rows a rollback undid never go out at all.
TEST_F(WorkspaceDatabaseFileTest, EntitySignalsWaitForTheOutcomeOfTheirTransaction) {
    Shared<Workspace> ws = openWorkspace();
    std::vector<std::string> heard;
    WatcherMaster scope;
    ws->commentsChanged.subscribe(scope, [&](const CommentID& id, const EntityChange& change) {
        heard.push_back(fmt::format("{} {}", id.value, static_cast<int>(change)));
    });
    auto save = [&](const char* text) {
        db::CommentData comment;
        comment.text = text;
        EXPECT_TRUE(workspace::commentSave(*ws, comment));
        return comment.id->value;
    };

    {
        workspace::AtomicScope undone(*ws);
        save("undone");
    }
    EXPECT_TRUE(heard.empty()) << "a rolled-back save is never announced";

    Shared<workspace::Transaction> t = workspace::beginTransaction(*ws);
    i64 kept = 0;
    {
        workspace::AtomicScope inner(*ws);
        kept = save("kept");
        inner.release();
    }
    {
        workspace::AtomicScope inner(*ws);
        save("dropped");
    }
    EXPECT_TRUE(heard.empty()) << "nothing before the outermost commit";
    t->commit();
    const int created = static_cast<int>(EntityChange::created);
    EXPECT_EQ(heard, (std::vector<std::string>{fmt::format("{} {}", kept, created)}));

    heard.clear();
    const i64 plain = save("at once");
    EXPECT_EQ(heard, (std::vector<std::string>{fmt::format("{} {}", plain, created)})) << "no transaction: at once";
}

TEST_F(WorkspaceDatabaseFileTest, UuidColumnNeedsABlobOfSixteenBytes) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    SQLite::Statement statement(db, "SELECT x'000102030405060708090a0b0c0d0e', x'000102030405060708090a0b0c0d0e0f', "
                                    "x'000102030405060708090a0b0c0d0e0f10111213', NULL, '0123456789abcdef'");
    ASSERT_TRUE(statement.executeStep());
    EXPECT_FALSE(readUuidColumn(statement, 0));
    ASSERT_TRUE(readUuidColumn(statement, 1));
    EXPECT_EQ(readUuidColumn(statement, 1)->bytes[15], 0x0f);
    ASSERT_TRUE(readUuidColumn(statement, 2));
    EXPECT_EQ(*readUuidColumn(statement, 2), *readUuidColumn(statement, 1));
    EXPECT_FALSE(readUuidColumn(statement, 3));
    EXPECT_FALSE(readUuidColumn(statement, 4)) << "a text is no uuid";
}

TEST(WorkspaceImporterChecks, RefusalTexts) {
    try {
        importer::checkFileType("pitch", "object_editor");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid file type pitch . This importer expect object_editor file type.");
        EXPECT_EQ(lastErrorText(), e.what());
    }
    try {
        importer::checkVersion(2, 1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Version 2 not supported, max supported version 1");
    }
}

TEST(WorkspaceInitResult, MessagePrefersTheUpdateFlag) {
    workspace::InitDatabaseResult r;
    EXPECT_TRUE(r.isOk());
    EXPECT_EQ(r.message(), "");
    r.fileMissing = true;
    EXPECT_EQ(r.message(), "Database file not found");
    r.updateNeeded = true;
    EXPECT_EQ(r.message(), "Please update workspace first before proceeding.");
    EXPECT_FALSE(r.isOk());
    EXPECT_EQ(workspace::InitDatabaseResult::failure("boom").message(), "boom");
}

// ---- backups ----

class BackupTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = std::make_shared<Workspace>(&host, dir.str());
        ws->openDatabase();
        ws->setUserVersion(42);
        ws->setClock([this] { return now; });
    }

    // A backup file whose name says it was made at `time`.
    void makeBackup(Clock::time_point time) { touch(workspace::backupFileName(dir.str(), time)); }

    std::vector<u64> backupTimes() {
        std::vector<u64> times;
        for (const workspace::BackupFile& b : workspace::listBackups(dir.str())) times.push_back(b.time);
        return times;
    }

    static u64 seconds(Clock::time_point t) {
        return static_cast<u64>(std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count());
    }

    UtcZone utc;
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1'734'370'000));
    Shared<Workspace> ws;
};

TEST_F(BackupTest, NameCarriesEpochSecondsAndLocalDateTime) {
    EXPECT_EQ(workspace::backupFileName("/w", Clock::time_point(std::chrono::seconds(1'734'372'965))),
              "/w/workspace_backup_1734372965_2024-12-16 18-16-05.db");
    EXPECT_EQ(workspace::backupFileName("/w/", Clock::time_point(std::chrono::seconds(5))),
              "/w//workspace_backup_5_1970-01-01 00-00-05.db");
}

TEST_F(BackupTest, BackupIsAByteCopyUnderTheClocksName) {
    ws->database().exec("CREATE TABLE marker (x)");
    ASSERT_TRUE(ws->backupDatabase());
    const std::string copy = workspace::backupFileName(dir.str(), now);
    ASSERT_TRUE(fs::exists(copy));
    SQLite::Database backup(copy, SQLite::OPEN_READONLY);
    EXPECT_TRUE(backup.tableExists("marker"));
}

TEST_F(BackupTest, SevenBackupsAMinuteApartArePrunedToFiveWithoutANewOne) {
    for (int i = 1; i <= 7; ++i) makeBackup(now - std::chrono::minutes(i));
    ws->periodicBackup(dir.str());
    std::vector<u64> expected;
    for (int i = 1; i <= 5; ++i) expected.push_back(seconds(now - std::chrono::minutes(i)));
    EXPECT_EQ(backupTimes(), expected);
}

TEST_F(BackupTest, ANewBackupOnlyWhenTheNewestIsOlderThanHalfAnHour) {
    makeBackup(now - 1800s);
    {
        ws_test::LogCapture log;
        ws->periodicBackup(dir.str());
        EXPECT_EQ(log.take().find("Time diff"), std::string::npos);
    }
    EXPECT_EQ(backupTimes().size(), 1u);

    now += 1s;
    ws_test::LogCapture log;
    ws->periodicBackup(dir.str());
    EXPECT_NE(log.take().find("Time diff: 1801 seconds, performing backup"), std::string::npos);
    EXPECT_EQ(backupTimes(), (std::vector<u64>{seconds(now), seconds(now - 1801s)}));
}

TEST_F(BackupTest, WithoutBackupsOneIsMadeAtOnceAndQuietly) {
    ws_test::LogCapture log;
    ws->periodicBackup(dir.str());
    EXPECT_EQ(log.take().find("Time diff"), std::string::npos);
    EXPECT_EQ(backupTimes(), std::vector<u64>{seconds(now)});
}

TEST_F(BackupTest, OnlyNamesStartingWithThePrefixAreBackupsAndTheBarePrefixIsTimeZero) {
    for (int i = 1; i <= 5; ++i) makeBackup(now - std::chrono::minutes(i));
    touch(dir.file("workspace_backup_"));
    touch(dir.file("old_workspace_backup_99.db"));
    ws->periodicBackup(dir.str());
    EXPECT_FALSE(fs::exists(dir.file("workspace_backup_"))) << "time 0 is the oldest";
    EXPECT_TRUE(fs::exists(dir.file("old_workspace_backup_99.db")));
    EXPECT_EQ(backupTimes().size(), 5u);
}

TEST_F(BackupTest, ASecondBackupInTheSameSecondFailsQuietlyButStillCountsAsMade) {
    ASSERT_TRUE(ws->backupDatabase());
    EXPECT_TRUE(ws->backupDatabase()) << "the existing copy of this second is the same file";
    EXPECT_EQ(backupTimes().size(), 1u);
}

TEST_F(BackupTest, ABackupThatCannotBeWrittenIsReported) {
    std::filesystem::create_directory(workspace::backupFileName(dir.str(), now));  // a directory in the way
    EXPECT_FALSE(ws->backupDatabase());
}

}  // namespace
