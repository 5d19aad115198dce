#include <algorithm>

#include "workspace/processing/media_bound_task.h"
#include "clip/clip.h"
#include "workspace/hybrid_drawing_queue_slot.h"
#include "workspace/workspace.h"

using workspace::processing::ProcessingTask;
using workspace::processing::TaskQueue;

void Workspace::processingTaskAdd(Shared<ProcessingTask> task) { taskQueues_.encoding->add(std::move(task)); }

void Workspace::processingTaskRemove(const ProcessingTask* task) { taskQueues_.encoding->remove(task); }

std::size_t Workspace::processingTaskCount() const { return taskQueues_.encoding->count(); }

Weak<ProcessingTask> Workspace::processingTaskAt(std::size_t index) const { return taskQueues_.encoding->at(index); }

void Workspace::processingTaskMoveToFront(const ProcessingTask* task) { taskQueues_.encoding->moveToFront(task); }

bool Workspace::isMediaInProcessing(MediaID id) const {
    const TaskQueue& encoding = *taskQueues_.encoding;
    // The count is read again before each step: asking a task may change the queue.
    for (u64 i = 0; i < encoding.count(); ++i) {
        Shared<ProcessingTask> task = encoding.at(i).lock();
        const auto* bound = dynamic_cast<const workspace::processing::MediaBoundTask*>(task.get());
        if (bound && bound->workedMediaId() == id) return true;
    }
    return false;
}

bool Workspace::hasRunningWork() const {
    if (hybridDrawingQueue_) {
        const workspace::HybridDrawingQueue& queue = hybridDrawingQueue_->queue();
        if (queue.isRunning() && queue.queuedCount() > 0) return true;
    }
    if (!streamingVideos_.empty()) return true;
    for (const Weak<TaskQueue>& weak : taskQueues_.all) {
        if (Shared<TaskQueue> queue = weak.lock(); queue && queue->count() > 0) return true;
    }
    return false;
}

workspace::HybridDrawingQueueSlot& Workspace::hybridDrawingQueue() {
    if (!hybridDrawingQueue_) hybridDrawingQueue_ = std::make_unique<workspace::HybridDrawingQueueSlot>(*this);
    return *hybridDrawingQueue_;
}

void Workspace::keepUntilDone(Shared<workspace::KeptOperation> operation) {
    workspace::KeptOperation* raw = operation.get();
    keptOperations_.push_back(std::move(operation));
    raw->setCompletionCallback([this, raw, watcher = watchers_.makeWatcher()] {
        if (!watcher->isValid()) return;
        auto it = std::find_if(keptOperations_.begin(), keptOperations_.end(),
                               [&](const Shared<workspace::KeptOperation>& kept) { return kept.get() == raw; });
        if (it == keptOperations_.end()) return;
        // Released after the list no longer holds it: the operation may be running this callback.
        Shared<workspace::KeptOperation> last = std::move(*it);
        keptOperations_.erase(it);
    });
}

void Workspace::registerClip(const Shared<clip::Clip>& clip) {
    std::erase_if(clips_, [](const Weak<clip::Clip>& weak) { return weak.expired(); });
    clips_.push_back(clip);
}

void Workspace::stopAllClips() {
    for (const Weak<clip::Clip>& weak : clips_) {
        if (Shared<clip::Clip> clip = weak.lock()) clip->stop();
    }
    clips_.clear();
}
