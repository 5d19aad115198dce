#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <SQLiteCpp/Statement.h>

#include <limits>
#include <thread>

#include "program/preferences_db.h"
#include "program/settings.h"
#include "test_support.h"

namespace {

using test_support::readFile;
using test_support::TempDirTest;

using test_support::errorOf;

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Runs `body` in a child process without root rights when the tests run as root (root ignores
// file permissions), in this process otherwise. Returns the body's result.
int runWithoutRootRights(const std::string& fileToHandOver, Func<int()> body) {
    if (::geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    if (::chown(fileToHandOver.c_str(), kNobody, kNobody) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PreferencesDbTest : public TempDirTest {
protected:
    std::string dbPath() const { return dir() + "/database.db"; }
    std::string readmePath() const { return dir() + "/DO NOT remove database.db file.txt"; }

    void openStore() { ASSERT_TRUE(store_.open(settings_, dir())); }

    Settings settings_;
    PreferencesDb store_;
};

TEST_F(PreferencesDbTest, FirstStartCreatesTheDatabaseAndTheReadmeForTheOwnerOnly) {
    settings_.fps = 30;  // open only overlays what is stored: nothing yet
    EXPECT_TRUE(store_.open(settings_, dir() + "/"));

    EXPECT_EQ(store_.path(), dbPath());
    EXPECT_TRUE(store_.isOpen());
    EXPECT_EQ(readFile(readmePath()),
              "database.db file contains all current program preferences and more.\n"
              "You can freely copy/move workspaces contained in this directory,\n"
              "including moving them to external storage. Just make sure to move all your video source files.\n"
              "Close Orvanta before editing anything.\n"
              "Good luck! :)");
    EXPECT_EQ(modeOf(dbPath()), 0600u);
    EXPECT_EQ(modeOf(readmePath()), 0600u);
    EXPECT_FALSE(store_.has("anything"));
    EXPECT_EQ(settings_.fps, 30u);

    SQLite::Database db(dbPath());
    EXPECT_TRUE(db.tableExists("saved_settings"));
}

TEST_F(PreferencesDbTest, AnExistingReadmeIsLeftAsItIs) {
    test_support::writeFile(readmePath(), "my own notes");
    openStore();
    EXPECT_EQ(readFile(readmePath()), "my own notes");
}

TEST_F(PreferencesDbTest, ValuesAreStoredAsTheirTexts) {
    openStore();
    struct Case {
        PreferencesDb::Value value;
        const char* stored;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {std::string(), ""},
        {true, "1"},
        {false, "0"},
        {0.25f, "0.25"},
        {3.0f, "3"},
        {0.1f, "0.1"},
        {-1.5f, "-1.5"},
        {i32{-42}, "-42"},
        {std::numeric_limits<i32>::min(), "-2147483648"},
        {u32{7}, "7"},
        {std::numeric_limits<u32>::max(), "4294967295"},
    };
    for (const Case& c : cases) {
        store_.set("key", c.value);
        std::string out = "before";
        EXPECT_TRUE(store_.get("key", &out));
        EXPECT_EQ(out, c.stored) << "alternative " << c.value.index();
    }
    // A C string is text, never a bool.
    EXPECT_TRUE(std::holds_alternative<std::string>(PreferencesDb::Value("1")));
}

TEST_F(PreferencesDbTest, GetHasSetAndRemoveKeepOneRowPerKey) {
    openStore();
    std::string out = "untouched";
    EXPECT_FALSE(store_.get("language", &out));
    EXPECT_EQ(out, "untouched");

    store_.set("language", "de");
    store_.set("language", "en");
    EXPECT_TRUE(store_.get("language"));
    EXPECT_TRUE(store_.get("language", &out));
    EXPECT_EQ(out, "en");

    store_.set("empty", "");
    EXPECT_TRUE(store_.has("empty"));

    store_.remove("language");
    store_.remove("never_stored");
    EXPECT_FALSE(store_.has("language"));
    EXPECT_TRUE(store_.has("empty"));

    SQLite::Database db(dbPath());
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM saved_settings").getInt(), 1);
}

TEST_F(PreferencesDbTest, NullValueReadsAsEmptyText) {
    openStore();
    {
        SQLite::Database db(dbPath(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO saved_settings (key, value) VALUES ('nothing', NULL)");
    }
    std::string out = "before";
    EXPECT_TRUE(store_.get("nothing", &out));
    EXPECT_EQ(out, "");
}

TEST_F(PreferencesDbTest, ValuesSurviveReopeningAndASecondOpenReplacesTheConnection) {
    openStore();
    store_.set("news_update_id", i32{12});
    openStore();
    std::string out;
    EXPECT_TRUE(store_.get("news_update_id", &out));
    EXPECT_EQ(out, "12");

    PreferencesDb other;
    Settings otherSettings;
    ASSERT_TRUE(other.open(otherSettings, dir()));
    EXPECT_TRUE(other.get("news_update_id", &out));
    EXPECT_EQ(out, "12");
}

TEST_F(PreferencesDbTest, AStoreThatIsNotOpenRaises) {
    EXPECT_EQ(errorOf([&] { store_.has("x"); }), "Preferences database is not open");
    EXPECT_EQ(errorOf([&] { store_.set("x", true); }), "Preferences database is not open");
}

TEST_F(PreferencesDbTest, ConcurrentWritersOfOneKeyLeaveOneRow) {
    openStore();
    PreferencesDb secondInstance;  // like a second program on the same file
    Settings secondSettings;
    ASSERT_TRUE(secondInstance.open(secondSettings, dir()));

    // Two threads share one store (serialised by its mutex), a third writes through the other
    // connection; every one of them inserts or replaces the same key.
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t) {
        PreferencesDb& target = t < 2 ? store_ : secondInstance;
        writers.emplace_back([&target, t] {
            for (int i = 0; i < 5; ++i) {
                target.set("shared", i32{t * 1000 + i});
                target.set(fmt::format("own_{}", t), i32{i});
            }
        });
    }
    for (std::thread& writer : writers) writer.join();

    SQLite::Database db(dbPath());
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM saved_settings WHERE key='shared'").getInt(), 1);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM saved_settings").getInt(), 4);
}

TEST_F(PreferencesDbTest, AFileThatIsNotADatabaseIsRefusedAndLeftIntact) {
    std::string foreign(4096, '\0');
    for (std::size_t i = 0; i < foreign.size(); ++i) foreign[i] = static_cast<char>('a' + i % 26);
    test_support::writeFile(dbPath(), foreign);
    ::chmod(dbPath().c_str(), 0644);

    EXPECT_EQ(errorOf([&] { store_.open(settings_, dir()); }), "file is not a database");
    EXPECT_FALSE(store_.isOpen());
    EXPECT_EQ(store_.path(), dbPath());
    EXPECT_EQ(readFile(dbPath()), foreign);
    EXPECT_EQ(modeOf(dbPath()), 0644u);
    EXPECT_FALSE(test_support::stdfs::exists(dbPath() + "-journal"));
}

TEST_F(PreferencesDbTest, AReadOnlyDatabaseIsRefusedAndLeftIntact) {
    {
        PreferencesDb writer;
        ASSERT_TRUE(writer.open(settings_, dir()));
        writer.set("cloud_token", "secret");
    }
    ::chmod(dbPath().c_str(), 0400);
    const std::string before = readFile(dbPath());

    const std::string path = dbPath();
    const std::string directory = dir();
    const int result = runWithoutRootRights(path, [directory] {
        PreferencesDb store;
        Settings settings;
        const std::string error = errorOf([&] { store.open(settings, directory); });
        return error == "The database file is read-only" && !store.isOpen() ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(dbPath()), before);
    EXPECT_EQ(modeOf(dbPath()), 0400u);
}

TEST_F(PreferencesDbTest, AnExistingDatabaseLosesGroupAndOtherPermissions) {
    openStore();
    ::chmod(dbPath().c_str(), 0664);
    openStore();
    EXPECT_EQ(modeOf(dbPath()), 0600u);
}

TEST_F(PreferencesDbTest, AMissingDirectoryIsAnOpenError) {
    const std::string missing = dir() + "/no/such/dir";
    EXPECT_NE(errorOf([&] { store_.open(settings_, missing); }), "(no exception)");
    EXPECT_FALSE(store_.isOpen());
}

}  // namespace
