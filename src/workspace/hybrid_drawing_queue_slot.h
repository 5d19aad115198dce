#pragma once
// The workspace's place for its hybrid drawing queue: made on the first request, started when the
// first job is queued, reset by the queue once its last job is gone (so it can start again), and
// stopped by the workspace when it closes.

#include "workspace/stand_ins/hybrid_drawing_queue.h"

class Workspace;

namespace workspace {

class HybridDrawingQueueSlot {
public:
    explicit HybridDrawingQueueSlot(Workspace& owner) : owner_(owner) {}
    HybridDrawingQueueSlot(const HybridDrawingQueueSlot&) = delete;
    HybridDrawingQueueSlot& operator=(const HybridDrawingQueueSlot&) = delete;

    // Starts the queue unless it runs already; the queue either way.
    HybridDrawingQueue& start();
    // Stops a started queue; the slot still counts as started (the workspace is closing).
    void stop();
    // Stops a started queue and lets the next start() begin anew.
    void reset();

    bool isStarted() const { return started_; }
    HybridDrawingQueue& queue() { return queue_; }
    const HybridDrawingQueue& queue() const { return queue_; }
    Workspace& owner() const { return owner_; }

private:
    Workspace& owner_;
    HybridDrawingQueue queue_;
    bool started_ = false;
};

}  // namespace workspace
