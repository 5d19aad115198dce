#pragma once
// Stand-in for the "Create report from template" window until the statistics cards land: opening
// it records the media it was asked for and shows nothing; it never creates a report or closes.

#include <vector>

#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace statistics {

struct ReportFromTemplateParams {
    Workspace* workspace = nullptr;
    MediaID media{0};
    Func<void(i64 reportId)> onCreated;
    Func<void()> onClosed;
};

class ReportFromTemplateWindow {
public:
    virtual ~ReportFromTemplateWindow() = default;
};

// The owner keeps the window and destroys it to close it.
uniqptr<ReportFromTemplateWindow> loadReportFromTemplate(ReportFromTemplateParams params);
// The media of every report window asked for since the program started.
const std::vector<MediaID>& requestedTemplateReports();

}  // namespace statistics
