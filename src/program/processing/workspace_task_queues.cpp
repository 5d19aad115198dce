#include "program/processing/workspace_task_queues.h"

namespace workspace::processing {

WorkspaceTaskQueues::WorkspaceTaskQueues()
    : encoding(std::make_shared<TaskQueue>("ENCODING")),
      uploading(std::make_shared<TaskQueue>("UPLOADING")),
      streaming(std::make_shared<TaskQueue>("ZEMLINK.STREAMING")),
      analysing(std::make_shared<TaskQueue>("ANALYSING_FOOTAGE")),
      all{encoding, uploading, streaming, analysing} {}

u64 WorkspaceTaskQueues::totalCount() const {
    return encoding->count() + uploading->count() + streaming->count() + analysing->count();
}

}  // namespace workspace::processing
