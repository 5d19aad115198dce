#include "cards/analysis/analysis_requests.h"

#include "util/log.h"

namespace analysis_utils {

namespace {

std::vector<RecordedAnalysisRequest>& analysisRequests() {
    static std::vector<RecordedAnalysisRequest> requests;
    return requests;
}

}  // namespace

void requestAnalysis(AnalysisRequestKind kind, MediaID media) {
    log::write(log::Info, "Analysis request {} for media {}; no analysis client to serve it", static_cast<u32>(kind),
               media);
    analysisRequests().push_back({kind, media});
}

const std::vector<RecordedAnalysisRequest>& recordedAnalysisRequests() { return analysisRequests(); }

}  // namespace analysis_utils
