#pragma once
// The four processing task queues a workspace owns, created in this order.

#include <vector>

#include "program/processing/task_queue.h"

namespace workspace::processing {

struct WorkspaceTaskQueues {
    Shared<TaskQueue> encoding;   // "ENCODING": video renders
    Shared<TaskQueue> uploading;  // "UPLOADING": uploads to the cloud service
    Shared<TaskQueue> streaming;  // "ZEMLINK.STREAMING": downloads from another installation
    Shared<TaskQueue> analysing;  // "ANALYSING_FOOTAGE": cloud analyses
    // The same queues in the same order, for the workspace tick's walk.
    std::vector<Weak<TaskQueue>> all;

    WorkspaceTaskQueues();

    // Tasks in all four queues.
    u64 totalCount() const;
};

}  // namespace workspace::processing
