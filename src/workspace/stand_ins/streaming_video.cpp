#include "workspace/stand_ins/streaming_video.h"

#include <algorithm>

#include "util/co/task_runner.h"
#include "util/ticks.h"
#include "workspace/workspace.h"

void StreamingVideo::start(const StreamingVideoParams& params, Shared<Watcher> watcher, Func<void()> onRecordingReady) {
    startMs_ = getTicksMs();
    filePath_ = params.filePath;
    cloudUuid_ = params.cloudUuid;
    workspace_.taskRunner()->impl().eventQueue.post(std::move(watcher), std::move(onRecordingReady));
}

float StreamingVideo::livePosition() const {
    if (fixedDuration_) return fixedDuration_.value();
    if (!startMs_) return 0.0f;
    const float elapsed = static_cast<float>(getTicksMs() - startMs_.value()) / 1000.0f;
    return std::max(0.0f, elapsed - liveDelay_);
}
