#pragma once
// What an opener of a workspace asks for, and what the opening reports.

#include <string>

namespace workspace {

struct InitSettings {
    // An older database: ask the user before updating it.
    bool confirmUpdate = false;
    // An older database and no question: back it up and update it at once.
    bool updateWithoutConfirmation = false;
    // A current or new database: run the periodic backup before the version gate.
    bool periodicBackup = false;
};

struct InitDatabaseResult {
    // The database has an older schema and was not updated.
    bool updateNeeded = false;
    // The database file was not found (set by the program window, never by the workspace).
    bool fileMissing = false;
    // Empty on success, else the user-readable failure.
    std::string error;

    bool isOk() const { return error.empty() && !updateNeeded && !fileMissing; }
    // "Please update workspace first before proceeding.", "Database file not found" or the error.
    std::string message() const;

    static InitDatabaseResult failure(std::string text) {
        InitDatabaseResult r;
        r.error = std::move(text);
        return r;
    }
};

}  // namespace workspace
