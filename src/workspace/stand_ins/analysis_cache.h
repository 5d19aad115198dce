#pragma once
// Stand-in for the cloud analysis cache until the analysis subsystem lands: it decides when a
// refresh is due and counts the refreshes it started; the refresh itself belongs to that
// subsystem.

#include "util/types.h"

class Workspace;

namespace workspace {

class AnalysisCache {
public:
    explicit AnalysisCache(Workspace& workspace) : workspace_(workspace) {}

    // When the analysis options are enabled and the cloud connection holds a login token,
    // starts a refresh of the cache on the workspace's task runner; otherwise does nothing.
    void refreshIfLoggedIn();

    // Refreshes started so far.
    u32 refreshCount() const { return refreshCount_; }

private:
    Workspace& workspace_;
    u32 refreshCount_ = 0;
};

}  // namespace workspace
