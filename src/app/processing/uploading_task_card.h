#pragma once
// The card of an upload task: the uploaded file's name and the upload speed.

#include "app/processing/task_card.h"

namespace workspace::processing {

class UploadingTaskCard final : public TaskCard {
public:
    UploadingTaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, Clock clock = {});

    // The base tick, the uploader's keep-alive and the speed sample.
    void tick() override;
    // The uploaded file's name with its extension.
    std::string name() override;
    std::string icon() override { return "icons/import_export.webp"; }
    std::string_view title() override;
    TaskCardStatus statusText() override;
};

}  // namespace workspace::processing
