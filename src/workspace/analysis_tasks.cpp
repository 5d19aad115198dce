#include "workspace/analysis_tasks.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/error.h"
#include "util/log.h"
#include "workspace/soft_assertions.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {

void analysisTaskInsert(Workspace& workspace, const Uuid& uuid, const AnalysisTaskData& data) {
    if (uuid.isNull()) throwRuntimeError("Cannot store an analysis task without a uuid");
    SQLite::Statement statement(workspace.database(),
                                "INSERT INTO analysis_tasks (uuid, target_media_id, strip_uuid) VALUES (?, ?, ?)");
    bindUuid(statement, 1, uuid);
    statement.bind(2, static_cast<int64_t>(data.targetMediaId.value));
    bindUuid(statement, 3, data.stripUuid.value_or(Uuid{}));
    statement.exec();
}

void analysisTaskRemove(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "DELETE FROM analysis_tasks WHERE uuid = ?");
    bindUuid(statement, 1, uuid);
    statement.exec();
}

Optional<AnalysisTaskData> analysisTaskGet(Workspace& workspace, const Uuid& uuid) {
    SQLite::Statement statement(workspace.database(), "SELECT target_media_id FROM analysis_tasks WHERE uuid = ?");
    bindUuid(statement, 1, uuid);
    if (!statement.executeStep()) return {};
    return AnalysisTaskData{MediaID{statement.getColumn(0).getInt64()}, {}};
}

std::vector<AnalysisTaskRow> analysisTaskList(Workspace& workspace) {
    log::write(log::Trace, "list analysis tasks");
    std::vector<AnalysisTaskRow> rows;
    SQLite::Statement statement(workspace.database(), "SELECT uuid, target_media_id, strip_uuid FROM analysis_tasks");
    while (statement.executeStep()) {
        // One damaged row must not keep every other task (and the opening) from going on.
        SQLite::Column uuid = statement.getColumn(0);
        if (uuid.getBytes() != 16) {
            workspace.softAssertions().report("Invalid UUID size in analysis_tasks table");
            continue;
        }
        AnalysisTaskRow row{Uuid::fromBytes(uuid.getBlob()), {MediaID{statement.getColumn(1).getInt64()}, {}}};
        SQLite::Column strip = statement.getColumn(2);
        if (!strip.isNull()) {
            if (strip.getBytes() != 16) {
                workspace.softAssertions().report(
                    fmt::format("Invalid strip UUID size in analysis_tasks table (task {})", row.uuid.toString()));
                continue;
            }
            row.data.stripUuid.emplace(Uuid::fromBytes(strip.getBlob()));
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace workspace
