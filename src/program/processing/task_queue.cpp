#include "program/processing/task_queue.h"

#include <algorithm>

namespace workspace::processing {

TaskQueue::TaskQueue(std::string_view name) : name_(name) {
    taskFinished.subscribe(watcherMaster_, [this](const Shared<ProcessingTask>& task) {
        taskFinishedForwarded.emit(task);
    });
}

void TaskQueue::add(Shared<ProcessingTask> task) { tasks_.push_back(std::move(task)); }

Weak<ProcessingTask> TaskQueue::at(u64 index) const {
    if (index >= tasks_.size()) return {};
    return tasks_[index];
}

void TaskQueue::clear() { tasks_.clear(); }

void TaskQueue::remove(const ProcessingTask* task) {
    for (std::size_t i = 0; i < tasks_.size();) {
        if (tasks_[i].get() != task) {
            ++i;
            continue;
        }
        // Held here so that the task outlives its own cancellation even if it is the last
        // reference; the next entry then moves into place i.
        Shared<ProcessingTask> entry = tasks_[i];
        entry->cancel();
        tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TaskQueue::moveToFront(const ProcessingTask* task) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].get() != task) continue;
        Shared<ProcessingTask> entry = tasks_[i];
        tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
        tasks_.insert(tasks_.begin(), std::move(entry));
    }
}

void TaskQueue::removeFinished() {
    for (std::size_t i = 0; i < tasks_.size();) {
        Shared<ProcessingTask> task = tasks_[i];
        if (!task->isFinished() || task->isCancelled()) {
            ++i;
            continue;
        }
        // Listeners run while the task is still queued.
        taskFinished.emit(task);
        if (i < tasks_.size() && tasks_[i] == task) {
            tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A listener changed the queue: take the task out wherever it is now and walk again.
        if (auto it = std::find(tasks_.begin(), tasks_.end(), task); it != tasks_.end()) tasks_.erase(it);
        i = 0;
    }
    // What is still finished now was cancelled: it leaves without a signal.
    std::erase_if(tasks_, [](const Shared<ProcessingTask>& task) { return task->isFinished(); });
}

}  // namespace workspace::processing
