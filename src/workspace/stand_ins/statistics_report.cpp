#include "workspace/stand_ins/statistics_report.h"

namespace statistics {

Expected<uniqptr<Report>> Report::create(const db::ReportData&) {
    return makeError("Reports are not available yet");
}

Report::~Report() = default;

std::vector<std::string> Report::objectNames() const { return {}; }

}  // namespace statistics
