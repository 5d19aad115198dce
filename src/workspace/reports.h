#pragma once
// The statistics reports a user keeps in the workspace (table reports): the document is stored as
// JSON text in the data column. Saves and removals are announced on Workspace::reportsChanged.

#include <string>
#include <vector>

#include "util/date.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"

class Workspace;

namespace db {

struct ReportData {
    Optional<ReportID> id;
    Uuid uuid;
    std::string name;
    std::string data;  // the report document's bytes
    Date creationDate{1970, 1, 1};
};

}  // namespace db

namespace workspace {

// {"matches_ids":[],"objects":[],"type":"report","version":3}, the document of a new report.
std::string reportEmptyDocument();

bool reportExists(Workspace& workspace, ReportID id);
// False for the nil uuid.
bool reportExistsByUuid(Workspace& workspace, const Uuid& uuid);
std::vector<ReportID> reportListIds(Workspace& workspace);
Expected<ReportID, db::LookupError> reportIdFromUuid(Workspace& workspace, const Uuid& uuid);
// Any column content reads: a uuid that is not a BLOB of 16 bytes as nil, a creation date that
// does not parse as 1970-01-01.
Expected<db::ReportData, db::LookupError> reportGet(Workspace& workspace, ReportID id);
Expected<db::ReportData, db::LookupError> reportGetByUuid(Workspace& workspace, const Uuid& uuid);
// A record with an id replaces that row (reportsChanged: changed). A record without one gets a
// fresh uuid, the table's next id and, when it carries no data, the empty document dated today
// (reportsChanged: created).
void reportSave(Workspace& workspace, db::ReportData& report);
// Announces the removal, then deletes the row (an id without a row deletes nothing).
void reportRemove(Workspace& workspace, ReportID id);
// The reports whose document lists the match under "matches_ids", ascending. Reports whose data
// is no JSON object or has no such array are skipped.
std::vector<ReportID> reportListIdsForMatch(Workspace& workspace, MatchID match);

}  // namespace workspace
