#include "app/processing/downloading_task_card.h"

#include <fmt/format.h>

#include "program/processing/download_task_readout.h"

namespace workspace::processing {

DownloadingTaskCard::DownloadingTaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task,
                                         Clock clock)
    : TaskCard(workspace, std::move(queue), std::move(task), std::move(clock)) {}

void DownloadingTaskCard::tick() {
    TaskCard::tick();
    Shared<DownloadTaskReadout> download = lockTaskAs<DownloadTaskReadout>();
    if (!download) return;
    if (Optional<DownloadInfo> info = download->downloadInfo()) sampleSpeed(info->received);
}

std::string DownloadingTaskCard::name() {
    Shared<DownloadTaskReadout> download = lockTaskAs<DownloadTaskReadout>();
    if (!download) return {};
    Optional<DownloadInfo> info = download->downloadInfo();
    return info ? info->name : translate("LOADING");
}

std::string_view DownloadingTaskCard::title() {
    Shared<DownloadTaskReadout> download = lockTaskAs<DownloadTaskReadout>();
    if (!download) return {};
    Optional<DownloadInfo> info = download->downloadInfo();
    if (!info) return {};
    return info->isLiveStream ? "ZEMLINK.STREAMING" : "DOWNLOADING";
}

TaskCardStatus DownloadingTaskCard::statusText() {
    Shared<DownloadTaskReadout> download = lockTaskAs<DownloadTaskReadout>();
    if (!download) return {};
    Optional<DownloadInfo> info = download->downloadInfo();
    if (!info) return {};
    TaskCardStatus status;
    // Unsigned: a count beyond the total gives a huge remainder and does not force 100%.
    status.showComplete = info->total - info->received < CompleteBelowBytes;
    const std::string liveLine = info->isLiveStream ? fmt::format("{}\n", translate("LIVESTREAM.CONNECTED")) : "";
    status.text = fmt::format("{}{}/{} MiB\n{}\u00a7#44FF44;You can safely close this window.", liveLine,
                              info->received >> 20, info->total >> 20, speedLine("VIDEO_ENCODER.DOWNLOAD_SPEED"));
    return status;
}

}  // namespace workspace::processing
