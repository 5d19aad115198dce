#include "cards/statistics/report_from_template.h"

#include "util/log.h"

namespace statistics {

namespace {

std::vector<MediaID>& reportRequests() {
    static std::vector<MediaID> requests;
    return requests;
}

}  // namespace

uniqptr<ReportFromTemplateWindow> loadReportFromTemplate(ReportFromTemplateParams params) {
    log::write(log::Info, "Report from template asked for media {}; no statistics cards to make it", params.media);
    reportRequests().push_back(params.media);
    return std::make_unique<ReportFromTemplateWindow>();
}

const std::vector<MediaID>& requestedTemplateReports() { return reportRequests(); }

}  // namespace statistics
