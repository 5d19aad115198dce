#pragma once
// The card of a download from another installation: a file or a live stream, the mebibytes
// received of the total, the download speed, and a note when the rest can go on without the card.

#include "app/processing/task_card.h"

namespace workspace::processing {

class DownloadingTaskCard final : public TaskCard {
public:
    // The last 8 MiB are not waited for: the card shows 100% and says the window can be closed.
    static constexpr u64 CompleteBelowBytes = 8ull * 1024 * 1024;

    DownloadingTaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, Clock clock = {});

    // The base tick, then the speed sample once the download has started.
    void tick() override;
    // The download's name; the translation of "LOADING" before it has started.
    std::string name() override;
    std::string icon() override { return "icons/download.webp"; }
    // Empty before the download has started.
    std::string_view title() override;
    TaskCardStatus statusText() override;
};

}  // namespace workspace::processing
