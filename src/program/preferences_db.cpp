#include "program/preferences_db.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "util/error.h"
#include "util/fs/file.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "util/user_data.h"

const std::string_view kPreferencesReadmeText =
    "database.db file contains all current program preferences and more.\n"
    "You can freely copy/move workspaces contained in this directory,\n"
    "including moving them to external storage. Just make sure to move all your video source files.\n"
    "Close Orvanta before editing anything.\n"
    "Good luck! :)";

namespace {

// Another instance of the program may be writing at the same moment; wait for it briefly
// rather than failing at once.
constexpr int kBusyTimeoutMs = 2000;

// The store may hold a login token: a new database file is readable by its owner only (SQLite
// gives its journal the same mode).
void createOwnerOnlyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// Takes group and other permissions away from a database file made by an older version. Only
// done once the file has proved to be a database, so that a foreign file is left as it was.
void restrictToOwner(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0) {
        ::chmod(path.c_str(), status.st_mode & 0700);
    }
}

void writeReadmeIfMissing(const std::string& directory) {
    const std::string path = fmt::format("{}/{}", directory, kPreferencesReadmeName);
    if (fs::exists(path)) return;
    if (writeFile(path, kPreferencesReadmeText.data(), kPreferencesReadmeText.size())) ::chmod(path.c_str(), 0600);
}

}  // namespace

struct PreferencesDb::State {
    uniqptr<SQLite::Database> connection;
    std::string path;
    std::mutex mutex;

    SQLite::Database& db() {
        if (!connection) throwRuntimeError("Preferences database is not open");
        return *connection;
    }
};

PreferencesDb::PreferencesDb() : state_(std::make_unique<State>()) {}
PreferencesDb::~PreferencesDb() = default;

bool PreferencesDb::open(Settings& settings, std::string_view directory) {
    state_->connection.reset();

    const std::string dir = fs::normalizePath(directory.empty() ? std::string_view(getUserDataDir()) : directory);
    state_->path = dir + "/database.db";
    log::write(log::Debug, "Open preferences database from {}", state_->path);

    writeReadmeIfMissing(dir);
    createOwnerOnlyFile(state_->path);

    auto connection = std::make_unique<SQLite::Database>(state_->path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                         kBusyTimeoutMs);
    // SQLite quietly falls back to reading only when the file is write-protected; every later
    // save would then fail, so refuse the file now.
    if (sqlite3_db_readonly(connection->getHandle(), "main") == 1) {
        throwRuntimeError("The database file is read-only");
    }
    // A file that is not an SQLite database fails here ("file is not a database"), unchanged.
    connection->exec("CREATE TABLE IF NOT EXISTS saved_settings(key TEXT UNIQUE, value TEXT)");
    restrictToOwner(state_->path);
    state_->connection = std::move(connection);

    loadSettings(settings);
    log::write(log::Debug, "Database opened");
    return true;
}

bool PreferencesDb::isOpen() const { return state_->connection != nullptr; }

const std::string& PreferencesDb::path() const { return state_->path; }

bool PreferencesDb::has(std::string_view key) {
    std::lock_guard lock(state_->mutex);
    SQLite::Statement query(state_->db(), "SELECT COUNT(*) FROM saved_settings WHERE key=?");
    query.bind(1, std::string(key));
    return query.executeStep() && query.getColumn(0).getInt64() > 0;
}

bool PreferencesDb::get(std::string_view key, std::string* out) {
    std::lock_guard lock(state_->mutex);
    SQLite::Statement query(state_->db(), "SELECT value FROM saved_settings WHERE key=?");
    query.bind(1, std::string(key));
    if (!query.executeStep()) return false;
    if (out) {
        const SQLite::Column value = query.getColumn(0);
        *out = value.isNull() ? std::string() : value.getString();
    }
    return true;
}

void PreferencesDb::set(std::string_view key, const Value& value) {
    const std::string text = valueText(value);
    std::lock_guard lock(state_->mutex);
    // One statement, so that two writers of one key (threads or program instances) can never
    // both insert it.
    SQLite::Statement upsert(state_->db(),
                             "INSERT INTO saved_settings (key, value) VALUES (?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
    upsert.bind(1, std::string(key));
    upsert.bind(2, text);
    upsert.exec();
}

void PreferencesDb::remove(std::string_view key) {
    std::lock_guard lock(state_->mutex);
    SQLite::Statement statement(state_->db(), "DELETE FROM saved_settings WHERE key=?");
    statement.bind(1, std::string(key));
    statement.exec();
}

std::string PreferencesDb::valueText(const Value& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "1" : "0"; }
        // fmt writes the shortest text that reads back to the same float: 0.25, 3.
        std::string operator()(float number) const { return fmt::format("{}", number); }
        std::string operator()(i32 number) const { return fmt::format("{}", number); }
        std::string operator()(u32 number) const { return fmt::format("{}", number); }
    };
    return std::visit(Visitor{}, value);
}

std::vector<LastOpenedWorkspace> PreferencesDb::lastOpenedWorkspaces() {
    std::string text;
    if (!get("last_opened_workspaces", &text)) return {};
    return parseLastOpenedWorkspaces(text);
}

void PreferencesDb::addLastOpenedWorkspace(LastOpenedWorkspace entry) {
    std::vector<LastOpenedWorkspace> entries = lastOpenedWorkspaces();
    putLastOpenedWorkspaceFirst(entries, std::move(entry));
    set("last_opened_workspaces", lastOpenedWorkspacesText(entries));
}

void PreferencesDb::removeLastOpenedWorkspace(std::string_view path) {
    std::vector<LastOpenedWorkspace> entries = lastOpenedWorkspaces();
    std::erase_if(entries, [&](const LastOpenedWorkspace& e) { return e.path == path; });
    set("last_opened_workspaces", lastOpenedWorkspacesText(entries));
}
