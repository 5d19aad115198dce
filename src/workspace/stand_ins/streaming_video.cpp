#include "workspace/stand_ins/streaming_video.h"

#include "util/co/task_runner.h"
#include "workspace/workspace.h"

void StreamingVideo::start(const StreamingVideoParams& params, Shared<Watcher> watcher, Func<void()> onRecordingReady) {
    filePath_ = params.filePath;
    cloudUuid_ = params.cloudUuid;
    workspace_.taskRunner()->impl().eventQueue.post(std::move(watcher), std::move(onRecordingReady));
}
