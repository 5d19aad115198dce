#include "workspace/hybrid_drawing_queue_slot.h"

namespace workspace {

HybridDrawingQueue& HybridDrawingQueueSlot::start() {
    if (!started_) {
        started_ = true;
        queue_.start(owner_, *this);
    }
    return queue_;
}

void HybridDrawingQueueSlot::stop() {
    if (started_) queue_.stop();
}

void HybridDrawingQueueSlot::reset() {
    if (started_) queue_.stop();
    started_ = false;
}

}  // namespace workspace
