#include "cards/entity_edit/report_copy.h"

namespace entity_edit {

db::ReportData reportCopyOf(const db::ReportData& report, std::string name, const Date& today) {
    db::ReportData copy;
    copy.name = std::move(name);
    copy.data = report.data;
    copy.creationDate = today;
    return copy;
}

ReportID saveReportCopy(Workspace& workspace, const db::ReportData& report, std::string name) {
    db::ReportData copy = reportCopyOf(report, std::move(name), Date::today());
    workspace::reportSave(workspace, copy);
    return *copy.id;
}

}  // namespace entity_edit
