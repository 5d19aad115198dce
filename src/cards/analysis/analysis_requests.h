#pragma once
// Stand-in for the cloud analysis of videos until the analysis client lands: an analysis started
// or opened, and the list of analysed clips, are recorded and nothing else happens.

#include <vector>

#include "workspace/entity_ids.h"

namespace analysis_utils {

enum class AnalysisRequestKind : u32 { startOrOpen = 0, clipList = 1 };

struct RecordedAnalysisRequest {
    AnalysisRequestKind kind;
    MediaID media;
};

void requestAnalysis(AnalysisRequestKind kind, MediaID media);
// Every request since the program started.
const std::vector<RecordedAnalysisRequest>& recordedAnalysisRequests();

}  // namespace analysis_utils
