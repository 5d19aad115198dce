#include "util/co/coro.h"
#include "util/log.h"
#include "workspace/analysis_tasks.h"
#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/media_rows.h"
#include "workspace/processing/analysis_task.h"
#include "workspace/stand_ins/analysis_cache.h"
#include "workspace/workspace.h"

using workspace::processing::ProcessingTask;
using workspace::processing::TaskQueue;

co::Task<void> Workspace::initServices() {
    for (const Weak<TaskQueue>& weak : taskQueues_.all) {
        Shared<TaskQueue> queue = weak.lock();
        if (!queue) continue;
        queue->taskFinished.subscribe(watchers_, [this](const Shared<ProcessingTask>&) {
            host_->playSound(workspace::kRenderFinishedSound);
        });
    }
    taskQueues_.encoding->taskFinishedForwarded.subscribe(
        watchers_, [this](const Shared<ProcessingTask>& task) { encodingEvents.emit(task); });

    for (const workspace::AnalysisTaskRow& row : workspace::analysisTaskList(*this)) {
        MediaDescription target;
        if (!workspace::mediaGetDescription(*this, row.data.targetMediaId, target)) continue;
        auto task = std::make_shared<workspace::processing::AnalysisTask>(row.data.targetMediaId, row.data.stripUuid);
        task->setUuid(row.uuid);
        log::write(log::Trace, "Querying AnalysisTask uuid={}", row.uuid.toString());
        taskQueues_.analysing->add(std::move(task));
    }

    if (host_->isHeadless()) co_return;
    analysisCache_->refreshIfLoggedIn();
    mediaAdded.subscribe(watchers_, [this](const Shared<media::Media>& media) {
        log::write(log::Trace, "MEDIA CREATE uuid={} cloud_connected={}", media->uuid().toString(), media->cloudConnected());
        if (media->cloudConnected()) analysisCache_->refreshIfLoggedIn();
    });
}
