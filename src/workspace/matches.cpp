#include "workspace/matches.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/str/scan.h"
#include "workspace/row_read.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace {

// "%u:%u" keeping what was read: a text holding only "7" sets the hour and keeps the minute.
void readMatchHour(const std::string& text, TimeOfDay& hour) {
    unsigned values[2] = {hour.hour, hour.minute};
    const int read = str::scan(text, "%u:%u", &values[0], &values[1]);
    if (read >= 1) hour.hour = values[0];
    if (read >= 2) hour.minute = values[1];
}

}  // namespace

namespace workspace {

bool matchExists(Workspace& workspace, MatchID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM matches WHERE matches.id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

std::vector<MatchID> matchListIds(Workspace& workspace) {
    workspace.assertThread();
    std::vector<MatchID> ids;
    SQLite::Statement statement(workspace.database(), "SELECT id FROM matches ORDER BY id");
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

bool matchGet(Workspace& workspace, MatchID id, db::MatchData& match) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM matches WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    bool read = false;
    while (statement.executeStep()) {
        if (Optional<i64> rowId = readIntegerColumn(statement, "id")) {
            match.id = MatchID{*rowId};
            read = true;
        }
        if (Optional<std::string> name = readTextColumn(statement, "name")) match.name = std::move(*name);
        if (Optional<std::string> place = readTextColumn(statement, "place")) match.place = std::move(*place);
        if (Optional<std::string> date = readTextColumn(statement, "date")) Date::parse(*date, match.date);
        if (Optional<std::string> hour = readTextColumn(statement, "hour")) readMatchHour(*hour, match.hour);
        if (Optional<Uuid> host = readUuidColumn(statement, "host_team_uuid")) match.host_team_uuid = *host;
        if (Optional<Uuid> guest = readUuidColumn(statement, "guest_team_uuid")) match.guest_team_uuid = *guest;
        if (Optional<i64> goals = readIntegerColumn(statement, "guest_goals")) match.guest_goals = static_cast<i32>(*goals);
        if (Optional<i64> goals = readIntegerColumn(statement, "host_goals")) match.host_goals = static_cast<i32>(*goals);
    }
    return read;
}

void matchSave(Workspace& workspace, db::MatchData& match) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(),
                                "INSERT OR REPLACE INTO matches (id, name, place, date, hour, host_team_uuid, "
                                "guest_team_uuid, host_goals, guest_goals) VALUES (?,?,?,?,?,?,?,?,?)");
    if (match.id) statement.bind(1, static_cast<int64_t>(match.id->value));
    statement.bind(2, match.name);
    statement.bind(3, match.place);
    statement.bind(4, match.date.toString());
    statement.bind(5, match.hour.toString());
    bindUuid(statement, 6, match.host_team_uuid);
    bindUuid(statement, 7, match.guest_team_uuid);
    statement.bind(8, match.host_goals);
    statement.bind(9, match.guest_goals);
    statement.exec();
    // The lists that show matches listen like those of the other tables.
    if (match.id) {
        workspace.notifyEntityChange(workspace.matchesChanged, *match.id, EntityChange::changed);
    } else {
        match.id = MatchID{workspace.database().getLastInsertRowid()};
        workspace.notifyEntityChange(workspace.matchesChanged, *match.id, EntityChange::created);
    }
}

AsyncResult<> matchRemove(Workspace& workspace, MatchID id) {
    workspace.assertThread();
    workspace.notifyEntityChange(workspace.matchesChanged, id, EntityChange::removed);
    SQLite::Statement statement(workspace.database(), "DELETE FROM matches WHERE matches.id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    if (statement.exec() == 0) return AsyncResult<>::error("Match not found");
    return {};
}

}  // namespace workspace
