#pragma once
// The selection queue of the actions screen and the state a result shows: the queue holds each
// event-on-a-video once (same media, begin and end), autoplay walks it and wraps round, a rubber
// band rectangle picks the cells it meets, and a result's buttons are coloured by whether it is
// playing, queued or neither.

#include <vector>

#include "categories/actions/action_result.h"
#include "util/math/generic_vec.h"

namespace gui {
class Widget;
}

struct QueueEntry {
    // The queue panel's row of the entry; empty until the rows are built.
    Weak<gui::Widget> row;
    Shared<ActionResult> result;
};

using ResultQueue = std::vector<QueueEntry>;

// Whether an entry holds a result with the same key.
bool isQueued(const ResultQueue& queue, const ActionResult& result);
// Appends unless the same result is queued; true when appended.
bool queueAdd(ResultQueue& queue, const Shared<ActionResult>& result);
// Removes the entry holding that very object; true when one was removed.
bool queueRemove(ResultQueue& queue, const ActionResult* result);
// What autoplay plays when `finished` ends: the entry after it, the first after the last (a
// queue of one plays it again); null when `finished` is not queued.
Shared<ActionResult> nextQueuedAfter(const ResultQueue& queue, const ActionResult* finished);
// The entries in the order of `rows` (the list's children after a drag); entries whose row is not
// among them are dropped.
ResultQueue reorderedQueue(const ResultQueue& queue, const std::vector<const gui::Widget*>& rows);

// (x, y, width, height) with a non-negative width and height.
Vec4f normalizedRect(Vec4f rect);
// Whether two rectangles meet (edges touching counts); an empty overlap at the origin does not.
bool rectanglesMeet(Vec4f a, Vec4f b);

inline constexpr Vec4f PlayingColor{0.5f, 0.5f, 0.0f, 1.0f};
inline constexpr Vec4f QueuedColor{0.05f, 0.3f, 0.1f, 1.0f};
inline constexpr Vec4f IdleColor{1.0f, 1.0f, 1.0f, 0.1f};

// Playing wins over queued.
Vec4f resultStateColor(bool playing, bool queued);
// Appends the key unless an equal one is there; true when appended.
bool markDone(std::vector<ResultKey>& done, const ActionResult& result);
