#pragma once
// The copy of a statistics report that the entity list's duplicate entry saves: a new row with a
// new uuid, the given name, the same document and the day of copying as creation date.

#include <string>

#include "util/date.h"
#include "workspace/reports.h"

class Workspace;

namespace entity_edit {

db::ReportData reportCopyOf(const db::ReportData& report, std::string name, const Date& today);

// Saves the copy; its id afterwards.
ReportID saveReportCopy(Workspace& workspace, const db::ReportData& report, std::string name);

}  // namespace entity_edit
