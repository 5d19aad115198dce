#pragma once
// Jobs that a workspace hands to the global worker pool and that use its host (the file-type
// probe). The pool outlives the workspace, and the host need not outlive it by more: closing
// waits for the jobs that are running, and the ones still queued then do nothing.

#include <condition_variable>
#include <mutex>

#include "util/types.h"

namespace workspace {

class BackgroundJobs {
public:
    // Runs the job on the calling thread unless the workspace has closed; false when it has.
    bool run(Func<void()> job);
    // Refuses further jobs and waits for the running ones to end.
    void close();

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    u32 running_ = 0;
    bool closed_ = false;
};

}  // namespace workspace
