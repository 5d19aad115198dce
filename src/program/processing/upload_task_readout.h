#pragma once
// What an upload task shows on its card. The cloud upload task implements it next to
// ProcessingTask; the card finds it on the task it holds. Read on the main thread while the
// upload runs elsewhere, so implementations must make the members safe to call then.

#include <string>

#include "util/types.h"

namespace workspace::processing {

class UploadTaskReadout {
public:
    virtual ~UploadTaskReadout() = default;

    // The file being uploaded.
    virtual std::string path() = 0;
    virtual u64 bytesWritten() = 0;
    // Sends the uploader's cloud keep-alive when it is due.
    virtual void keepAlive() = 0;
};

}  // namespace workspace::processing
