#pragma once
// The per-user key/value store of the application: "database.db" in the user data directory,
// one table saved_settings of text keys and text values. It keeps the settings record, the
// recently opened workspaces and the keys of other parts of the program (language, GUI scale,
// key bindings, news state, login token ...).
//
// Callable from any thread: has, get, set and remove each hold the store's mutex for their
// whole statement sequence. Composite operations (recent list, settings) are a get followed by
// a set; the last writer wins.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "program/recent_workspaces.h"
#include "program/settings.h"
#include "util/types.h"

class PreferencesDb {
public:
    // A value to store; each alternative is stored as text ("1"/"0" for bools, the shortest
    // round-trip form for floats, decimal for integers).
    using Value = std::variant<std::string, bool, float, i32, u32>;
    // Lets the program window apply settings that were just loaded or saved.
    using SettingsApplier = Func<void(const Settings&)>;

    PreferencesDb();
    ~PreferencesDb();
    PreferencesDb(const PreferencesDb&) = delete;
    PreferencesDb& operator=(const PreferencesDb&) = delete;

    // Opens or creates "<directory>/database.db" (the user data directory when `directory` is
    // empty), writes the read-me beside it when missing, creates the table and overlays the
    // stored settings onto `settings`. Returns true; every failure is raised and leaves the
    // store closed: an unusable directory, a file that is not an SQLite database, a read-only
    // database. The database file is created readable by its owner only.
    bool open(Settings& settings, std::string_view directory = {});
    bool isOpen() const;

    // The path of the database file of the last open, also when that open failed.
    const std::string& path() const;

    // These require an open store; engine errors are raised as the SQLite error.
    bool has(std::string_view key);
    // True when the key exists; then `out`, when given, receives the stored text (NULL reads as
    // empty). A missing key leaves `out` untouched.
    bool get(std::string_view key, std::string* out = nullptr);
    void set(std::string_view key, const Value& value);
    void remove(std::string_view key);

    // The list under "last_opened_workspaces", newest first; unreadable content reads as empty.
    std::vector<LastOpenedWorkspace> lastOpenedWorkspaces();
    // Records the workspace in front of the list (callers pass today's date).
    void addLastOpenedWorkspace(LastOpenedWorkspace entry);
    // Removes every entry with this path; stores the list again also when nothing was removed.
    void removeLastOpenedWorkspace(std::string_view path);

    // Stores the record under "settings" as compact JSON and clears Settings::modified; a
    // failure to store is raised and leaves the flag set.
    void saveSettings(Settings& settings, SettingsApplier apply = nullptr);
    // Overlays the stored record, if it parses as a JSON object; Settings::modified is untouched.
    void loadSettings(Settings& settings, SettingsApplier apply = nullptr);

    // The text that `set` stores for a value.
    static std::string valueText(const Value& value);

private:
    struct State;
    uniqptr<State> state_;
};

// The read-me written beside the database file.
inline constexpr std::string_view kPreferencesReadmeName = "DO NOT remove database.db file.txt";
extern const std::string_view kPreferencesReadmeText;
