#include "categories/actions/result_queue.h"

#include <algorithm>

bool isQueued(const ResultQueue& queue, const ActionResult& result) {
    const ResultKey key = result.key();
    return std::any_of(queue.begin(), queue.end(),
                       [&](const QueueEntry& entry) { return entry.result && entry.result->key() == key; });
}

bool queueAdd(ResultQueue& queue, const Shared<ActionResult>& result) {
    if (!result || isQueued(queue, *result)) return false;
    queue.push_back(QueueEntry{{}, result});
    return true;
}

bool queueRemove(ResultQueue& queue, const ActionResult* result) {
    auto found = std::find_if(queue.begin(), queue.end(),
                              [&](const QueueEntry& entry) { return entry.result.get() == result; });
    if (found == queue.end()) return false;
    queue.erase(found);
    return true;
}

Shared<ActionResult> nextQueuedAfter(const ResultQueue& queue, const ActionResult* finished) {
    if (!finished) return nullptr;
    for (std::size_t i = 0; i < queue.size(); ++i)
        if (queue[i].result.get() == finished) return queue[(i + 1) % queue.size()].result;
    return nullptr;
}

ResultQueue reorderedQueue(const ResultQueue& queue, const std::vector<const gui::Widget*>& rows) {
    ResultQueue reordered;
    for (const gui::Widget* row : rows) {
        auto found = std::find_if(queue.begin(), queue.end(),
                                  [&](const QueueEntry& entry) { return row && entry.row.lock().get() == row; });
        if (found != queue.end()) reordered.push_back(*found);
    }
    return reordered;
}

Vec4f normalizedRect(Vec4f rect) {
    if (rect.z < 0) {
        rect.x += rect.z;
        rect.z = -rect.z;
    }
    if (rect.w < 0) {
        rect.y += rect.w;
        rect.w = -rect.w;
    }
    return rect;
}

bool rectanglesMeet(Vec4f a, Vec4f b) {
    a = normalizedRect(a);
    b = normalizedRect(b);
    const float left = std::max(a.x, b.x);
    const float right = std::min(a.x + a.z, b.x + b.z);
    const float top = std::max(a.y, b.y);
    const float bottom = std::min(a.y + a.w, b.y + b.w);
    if (right < left || bottom < top) return false;
    // A zero-sized rectangle at the origin is what an unset selection reports.
    if (left == 0.0f && top == 0.0f) return right - left != 0.0f || bottom - top != 0.0f;
    return true;
}

Vec4f resultStateColor(bool playing, bool queued) {
    if (playing) return PlayingColor;
    return queued ? QueuedColor : IdleColor;
}

bool markDone(std::vector<ResultKey>& done, const ActionResult& result) {
    const ResultKey key = result.key();
    if (std::find(done.begin(), done.end(), key) != done.end()) return false;
    done.push_back(key);
    return true;
}
