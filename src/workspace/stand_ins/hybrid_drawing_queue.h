#pragma once
// Stand-in for the hybrid drawing queue of the static drawing side until it lands: the running
// flag and the number of queued drawings, which is all Workspace::hasRunningWork asks, and the
// start/stop calls of the workspace's queue slot.

#include <cstddef>

class Workspace;

namespace workspace {

class HybridDrawingQueueSlot;

class HybridDrawingQueue {
public:
    bool isRunning() const { return running_; }
    std::size_t queuedCount() const { return queued_; }

    // The real queue shows its indicator here; the stand-in only remembers that it runs.
    void start(Workspace&, HybridDrawingQueueSlot&) { running_ = true; }
    void stop() { running_ = false; }
    void setQueuedCount(std::size_t count) { queued_ = count; }

private:
    bool running_ = false;
    std::size_t queued_ = 0;
};

}  // namespace workspace
