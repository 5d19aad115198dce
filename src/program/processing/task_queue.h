#pragma once
// One of a workspace's queues of processing tasks. Index 0 is the front; the program runs the
// first encodings of its queue, and moveToFront is how a waiting one gets to run next. Tasks
// are compared by identity. Main thread only; the queue has no lock.

#include <string_view>
#include <vector>

#include "program/processing/processing_task.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

namespace workspace::processing {

class TaskQueue {
public:
    using TaskSignal = Signal<Shared<ProcessingTask>>;

    // `name` is the queue's localisation key ("ENCODING" ...), a static text.
    explicit TaskQueue(std::string_view name);
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Emitted by removeFinished with each finished task that was not cancelled, before it
    // leaves the queue.
    TaskSignal taskFinished;
    // Not emitted by the queue's own operations.
    TaskSignal taskSignal2;
    // Repeats every emission of taskFinished (subscribed under the queue's own scope).
    TaskSignal taskFinishedForwarded;

    std::string_view name() const { return name_; }

    // Appends the task at the end. No signal.
    void add(Shared<ProcessingTask> task);
    u64 count() const { return tasks_.size(); }
    // The task at the index; empty when the index is not below the count.
    Weak<ProcessingTask> at(u64 index) const;
    // Releases every task without cancelling it. No signal.
    void clear();
    // Cancels and takes out every entry that is this task, keeping the order of the others.
    // A task that is not queued is neither changed nor cancelled.
    void remove(const ProcessingTask* task);
    // Moves every entry that is this task to the front; the others keep their order.
    void moveToFront(const ProcessingTask* task);
    // Takes out every finished task: first those not cancelled, each announced on taskFinished
    // in queue order, then the cancelled ones without a signal.
    void removeFinished();

private:
    std::vector<Shared<ProcessingTask>> tasks_;
    std::string_view name_;
    WatcherMaster watcherMaster_;
};

}  // namespace workspace::processing
