#pragma once
// The base class of the processing manager's long jobs (render, upload, download from another
// installation, cloud analysis ...): cancelling a task once, delivering its result once, and
// telling when a finished task may leave its queue.
//
// cancel, openResult and dismissError run on the main thread; the task's work may run on other
// threads and polls isCancelled, so the flags are atomics.

#include <atomic>

#include "program/processing/task_status.h"
#include "util/expected.h"
#include "util/types.h"

class Workspace;

namespace workspace::processing {

class TaskCard;
class TaskQueue;

// The result callback handed to ProcessingTask::openResultImpl. Copies share one delivered
// flag with their task, so a callback that outlives the task still marks the result delivered.
class ResultCallback {
public:
    explicit ResultCallback(Shared<std::atomic<bool>> delivered) : delivered_(std::move(delivered)) {}

    // Logs an error result's text at error level, then marks the result delivered.
    void operator()(AsyncResult<>&& result) const;

private:
    Shared<std::atomic<bool>> delivered_;
};

class ProcessingTask {
public:
    ProcessingTask();
    virtual ~ProcessingTask();
    ProcessingTask(const ProcessingTask&) = delete;
    ProcessingTask& operator=(const ProcessingTask&) = delete;

    // The current state; must be safe to call from the main thread while the work runs.
    virtual TaskStatus status() = 0;
    // The finished task has a result the user can open.
    virtual bool canOpenResult() { return false; }
    // The processing manager builds a window for the task's card.
    virtual bool showsCard() { return true; }
    // The card of the task's kind, made once by the processing manager for the task `self`
    // (this task) in `queue`. A task without a card of its own returns null and gets no row.
    virtual Shared<TaskCard> createCard(Weak<ProcessingTask> self, Workspace& workspace, Weak<TaskQueue> queue);

    // Requests cancellation once: sets the flag and calls onCancel; a second call only logs.
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }

    // Hands a new result callback to openResultImpl, unless the result was delivered already.
    void openResult();
    // Calls onDismissError and marks the result delivered; returns whether it was before.
    bool dismissError();
    bool isResultDelivered() const { return resultDelivered_->load(); }

    // True when the task may leave its queue: done without an openable result, done with a
    // delivered result, or an error that was dismissed. A task in progress never is.
    bool isFinished();

    // Set by the workspace tick once it has announced the task's end.
    std::atomic<bool> completionAnnounced{false};

protected:
    virtual void onCancel() {}
    // Opens the result and calls the callback when done; the base drops it uncalled.
    virtual void openResultImpl(ResultCallback callback) { (void)callback; }
    virtual void onDismissError() {}

private:
    std::atomic<bool> cancelled_{false};
    Shared<std::atomic<bool>> resultDelivered_;
};

}  // namespace workspace::processing
