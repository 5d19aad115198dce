#include "program/processing/processing_task.h"

#include <fmt/format.h>

#include "util/log.h"

namespace workspace::processing {

void ResultCallback::operator()(AsyncResult<>&& result) const {
    if (!result) log::write(log::Error, "{}", result.errorText());
    log::write(log::Trace, "called result callback");
    delivered_->exchange(true);
}

ProcessingTask::ProcessingTask() : resultDelivered_(std::make_shared<std::atomic<bool>>(false)) {}

ProcessingTask::~ProcessingTask() = default;

Shared<TaskCard> ProcessingTask::createCard(Weak<ProcessingTask>, Workspace&, Weak<TaskQueue>) { return nullptr; }

void ProcessingTask::cancel() {
    if (cancelled_.exchange(true)) {
        log::write(log::Trace, "Task {} already cancelled", fmt::ptr(this));
        return;
    }
    log::write(log::Trace, "Cancelling task {}", fmt::ptr(this));
    onCancel();
}

void ProcessingTask::openResult() {
    if (resultDelivered_->load()) {
        log::write(log::Trace, "Result callback already called for task {}", fmt::ptr(this));
        return;
    }
    log::write(log::Trace, "Opening result for task {}", fmt::ptr(this));
    openResultImpl(ResultCallback(resultDelivered_));
}

bool ProcessingTask::dismissError() {
    onDismissError();
    return resultDelivered_->exchange(true);
}

bool ProcessingTask::isFinished() {
    // The result question comes first, as the task kinds expect.
    const bool openable = canOpenResult();
    const TaskStatus current = status();
    if (std::holds_alternative<TaskDone>(current)) return !openable || resultDelivered_->load();
    if (std::holds_alternative<TaskError>(current)) return resultDelivered_->load();
    return false;
}

}  // namespace workspace::processing
