#pragma once
// What a download task shows on its card. The LAN download task implements it next to
// ProcessingTask; the card finds it on the task it holds. Read on the main thread while the
// download runs elsewhere, so implementations must make it safe to call then.

#include <string>

#include "util/optional.h"
#include "util/types.h"

namespace workspace::processing {

struct DownloadInfo {
    std::string name;
    u64 received = 0;
    u64 total = 0;
    // The source is a live stream rather than a file.
    bool isLiveStream = false;
};

class DownloadTaskReadout {
public:
    virtual ~DownloadTaskReadout() = default;

    // Absent until the download has started.
    virtual Optional<DownloadInfo> downloadInfo() = 0;
};

}  // namespace workspace::processing
