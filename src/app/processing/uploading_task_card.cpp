#include "app/processing/uploading_task_card.h"

#include "program/processing/upload_task_readout.h"
#include "util/fs/path.h"

namespace workspace::processing {

UploadingTaskCard::UploadingTaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, Clock clock)
    : TaskCard(workspace, std::move(queue), std::move(task), std::move(clock)) {}

void UploadingTaskCard::tick() {
    TaskCard::tick();
    Shared<UploadTaskReadout> upload = lockTaskAs<UploadTaskReadout>();
    if (!upload) return;
    upload->keepAlive();
    sampleSpeed(upload->bytesWritten());
}

std::string UploadingTaskCard::name() {
    Shared<UploadTaskReadout> upload = lockTaskAs<UploadTaskReadout>();
    if (!upload) return {};
    return std::string(fs::fileName(upload->path(), true));
}

std::string_view UploadingTaskCard::title() {
    if (!lockTaskAs<UploadTaskReadout>()) return {};
    return "UPLOADING";
}

TaskCardStatus UploadingTaskCard::statusText() {
    if (!lockTaskAs<UploadTaskReadout>()) return {};
    TaskCardStatus status;
    status.text = speedLine("VIDEO_ENCODER.UPLOAD_SPEED");
    return status;
}

}  // namespace workspace::processing
