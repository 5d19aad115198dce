#pragma once
// What an encoding task shows on its card. The render queue's encoding task implements it next
// to ProcessingTask; the card finds it on the task it holds. Every member is read on the main
// thread while the encoder works elsewhere, so implementations must make them safe to call then.

#include <string>

#include "util/optional.h"
#include "util/types.h"

namespace workspace::processing {

class EncodingTaskReadout {
public:
    virtual ~EncodingTaskReadout() = default;

    // The output's display name; absent until the encoder has set its output up.
    virtual Optional<std::string> outputName() = 0;
    // The task waits behind the limit of concurrent encodings.
    virtual bool isQueued() = 0;
    virtual u32 framesRendered() = 0;
    virtual u32 totalFrames() = 0;
    // 0 to 1.
    virtual float progress() = 0;

    // The uploader that writes the output: its bytes written so far, whether it sends them to
    // the cloud, and its cloud keep-alive, sent when due.
    virtual u64 outputBytesWritten() = 0;
    virtual bool outputSendsToCloud() = 0;
    virtual void keepOutputAlive() = 0;
};

}  // namespace workspace::processing
