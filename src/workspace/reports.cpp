#include "workspace/reports.h"

#include <limits>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/error.h"
#include "util/json/json.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"
#include "workspace/row_read.h"

namespace workspace {

namespace {

Expected<db::ReportData, db::LookupError> readReportRow(SQLite::Statement& statement) {
    if (!statement.executeStep()) return std::unexpected(db::LookupError::NotFound);
    db::ReportData report;
    report.id = ReportID{statement.getColumn("id").getInt64()};
    if (Optional<Uuid> uuid = readUuidColumn(statement, "uuid")) report.uuid = *uuid;
    report.name = statement.getColumn("name").getString();
    SQLite::Column data = statement.getColumn("data");
    report.data.assign(static_cast<const char*>(data.getBlob()), static_cast<std::size_t>(data.getBytes()));
    SQLite::Column date = statement.getColumn("creation_date");
    if (date.isText()) Date::parse(date.getString(), report.creationDate);
    return report;
}

}  // namespace

std::string reportEmptyDocument() {
    ojson::Object document;
    document.putArray("matches_ids");
    document.putArray("objects");
    document.setUInt32("version", 3);
    document.setString("type", "report");
    return document.write(false, 0);
}

bool reportExists(Workspace& workspace, ReportID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM reports WHERE reports.id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

bool reportExistsByUuid(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM reports WHERE reports.uuid = ?");
    bindUuid(statement, 1, uuid);
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

std::vector<ReportID> reportListIds(Workspace& workspace) {
    workspace.assertThread();
    std::vector<ReportID> ids;
    SQLite::Statement statement(workspace.database(), "SELECT id FROM reports ORDER BY id");
    while (statement.executeStep()) ids.emplace_back(statement.getColumn(0).getInt64());
    return ids;
}

Expected<ReportID, db::LookupError> reportIdFromUuid(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT id FROM reports WHERE uuid = ?");
    const Expected<i64, db::LookupError> id = lookupRowId(statement, uuid);
    if (!id) return std::unexpected(id.error());
    return ReportID{*id};
}

Expected<db::ReportData, db::LookupError> reportGet(Workspace& workspace, ReportID id) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT * FROM reports WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return readReportRow(statement);
}

Expected<db::ReportData, db::LookupError> reportGetByUuid(Workspace& workspace, const Uuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT *  FROM reports WHERE uuid = ?");
    bindUuid(statement, 1, uuid);
    return readReportRow(statement);
}

void reportSave(Workspace& workspace, db::ReportData& report) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(),
                                "INSERT OR REPLACE INTO reports(id,uuid,name,data,creation_date) VALUES (?,?,?,?,?)");
    if (report.id) {
        statement.bind(1, static_cast<int64_t>(report.id->value));
    } else {
        report.uuid = Uuid::random();
    }
    bindUuid(statement, 2, report.uuid);
    statement.bind(3, report.name);
    if (!report.id && report.data.empty()) {
        report.data = reportEmptyDocument();
        report.creationDate = Date::today();
    }
    if (report.data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throwErrorText("Report \"{}\" is too large", report.name);
    statement.bind(4, report.data.data(), static_cast<int>(report.data.size()));
    statement.bind(5, report.creationDate.toString());
    statement.exec();
    if (report.id) {
        workspace.notifyEntityChange(workspace.reportsChanged, *report.id, EntityChange::changed);
    } else {
        report.id = ReportID{static_cast<long>(workspace.database().getLastInsertRowid())};
        workspace.notifyEntityChange(workspace.reportsChanged, *report.id, EntityChange::created);
    }
}

void reportRemove(Workspace& workspace, ReportID id) {
    workspace.assertThread();
    workspace.notifyEntityChange(workspace.reportsChanged, id, EntityChange::removed);
    SQLite::Statement statement(workspace.database(), "DELETE FROM reports WHERE id = ?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
}

std::vector<ReportID> reportListIdsForMatch(Workspace& workspace, MatchID match) {
    std::vector<ReportID> found;
    for (ReportID id : reportListIds(workspace)) {
        Expected<db::ReportData, db::LookupError> report = reportGet(workspace, id);
        if (!report) continue;
        // Stored documents are outside input: one that does not read is skipped, never raised.
        ojson::ValuePtr document = ojson::parse(report->data);
        const ojson::Object* object = document ? document->asObject() : nullptr;
        const ojson::Array* matches = object ? object->tryGetArray("matches_ids") : nullptr;
        if (!matches) continue;
        for (const ojson::ValuePtr& element : matches->payload()) {
            const ojson::Number* number = element ? element->asNumber() : nullptr;
            if (number && number->toInt64() == static_cast<i64>(match.value)) {
                found.push_back(id);
                break;
            }
        }
    }
    return found;
}

}  // namespace workspace
