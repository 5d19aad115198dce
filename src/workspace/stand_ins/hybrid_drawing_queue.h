#pragma once
// Stand-in for the hybrid drawing queue of the static drawing side until it lands: the running
// flag and the number of queued drawings, which is all Workspace::hasRunningWork asks.

#include <cstddef>

namespace workspace {

class HybridDrawingQueue {
public:
    bool isRunning() const { return running_; }
    std::size_t queuedCount() const { return queued_; }

    void start() { running_ = true; }
    void stop() { running_ = false; }
    void setQueuedCount(std::size_t count) { queued_ = count; }

private:
    bool running_ = false;
    std::size_t queued_ = 0;
};

}  // namespace workspace
