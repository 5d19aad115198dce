// Stopframes: the sorted list with running offsets, the mapping between drawing frames and source
// frames, and the strips moved when a freeze is inserted, changed or removed.

#include <algorithm>
#include <limits>

#include "dynamic_drawing/document/document_private.h"
#include "dynamic_drawing/objects/object.h"
#include "util/json/json.h"

namespace dynamic_drawing {

void DrawingDocument::normalizeStopframes() {
    std::vector<Stopframe>& list = p_->stopframes;
    std::sort(list.begin(), list.end(), [](const Stopframe& a, const Stopframe& b) { return a.frame < b.frame; });
    u32 sum = 0;
    for (Stopframe& stopframe : list) {
        stopframe.offset = sum;
        sum += stopframe.duration;
        stopframe.drawingFrame = stopframe.frame + stopframe.offset;
    }
    p_->totalStopframeDuration = sum;
}

bool DrawingDocument::loadStopframes(const ojson::Array* stopframes) {
    if (!stopframes) return false;
    p_->stopframes.clear();
    // Documents travel between workspaces: an element that would carry the total past 32 bits is
    // skipped, so the offsets and the clip length never wrap.
    u64 total = 0;
    for (const ojson::ValuePtr& element : stopframes->payload()) {
        const ojson::Object* record = element ? element->asObject() : nullptr;
        Stopframe stopframe;
        if (!record || !stopframe.fromJson(*record)) continue;
        if (total + stopframe.duration > std::numeric_limits<u32>::max()) continue;
        total += stopframe.duration;
        p_->stopframes.push_back(stopframe);
    }
    normalizeStopframes();
    return true;
}

void DrawingDocument::saveStopframes(ojson::Array& out) const {
    for (const Stopframe& stopframe : p_->stopframes) stopframe.toJson(out.addObject());
}

std::size_t DrawingDocument::stopframeCount() const { return p_->stopframes.size(); }
Stopframe& DrawingDocument::stopframeAt(std::size_t index) { return p_->stopframes[index]; }
u32 DrawingDocument::totalStopframeDuration() const { return p_->totalStopframeDuration; }

Stopframe* DrawingDocument::findStopframe(u32 sourceFrame) {
    for (Stopframe& stopframe : p_->stopframes) {
        if (stopframe.frame == sourceFrame) return &stopframe;
    }
    return nullptr;
}

i64 DrawingDocument::sourceFrameToDrawingFrame(i64 sourceFrame) const {
    const std::vector<Stopframe>& list = p_->stopframes;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (static_cast<i64>(it->frame) > sourceFrame) continue;
        if (static_cast<i64>(it->frame) == sourceFrame) return it->drawingFrame;
        return sourceFrame + it->offset + it->duration;
    }
    return sourceFrame;
}

i64 DrawingDocument::drawingFrameToSourceFrame(i64 drawingFrame) const {
    const std::vector<Stopframe>& list = p_->stopframes;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (static_cast<i64>(it->drawingFrame) > drawingFrame) continue;
        const u32 k = static_cast<u32>(drawingFrame - it->drawingFrame);
        if (k < it->duration) return it->frame;
        return static_cast<i64>(it->frame) + k - it->duration;
    }
    return drawingFrame;
}

void DrawingDocument::shiftTimelineEntities(double framesPerSecond, u32 drawingFrame, i64 deltaFrames) {
    if (framesPerSecond <= 0.0) return;
    const auto t = static_cast<float>(drawingFrame / framesPerSecond);
    const auto dt = static_cast<float>(static_cast<double>(deltaFrames) / framesPerSecond);
    for (const Shared<Object>& object : p_->objects) {
        ObjectTimeRange& range = object->timeRange();
        const float start = t >= range.start ? range.start : range.start + dt;
        const float end = t >= range.end ? range.end : range.end + dt;
        range.setRange(start, end);
        syncObjectStrip(*object);
    }
}

void DrawingDocument::addStopframe(u32 sourceFrame, u32 duration, double framesPerSecond) {
    if (findStopframe(sourceFrame)) return;
    if (framesPerSecond > 0.0) {
        const auto begin = static_cast<u32>(sourceFrameToDrawingFrame(sourceFrame));
        shiftTimelineEntities(framesPerSecond, begin, duration);
    }
    p_->stopframes.push_back(Stopframe{sourceFrame, duration, 0, 0});
    normalizeStopframes();
}

void DrawingDocument::setStopframeDuration(Stopframe& stopframe, u32 duration, double framesPerSecond) {
    if (framesPerSecond > 0.0)
        shiftTimelineEntities(framesPerSecond, stopframe.drawingFrame,
                              static_cast<i64>(duration) - static_cast<i64>(stopframe.duration));
    stopframe.duration = duration;
    normalizeStopframes();
}

void DrawingDocument::removeStopframeAt(u32 drawingFrame, double framesPerSecond) {
    std::vector<Stopframe>& list = p_->stopframes;
    auto found = std::find_if(list.begin(), list.end(), [drawingFrame](const Stopframe& s) {
        return s.drawingFrame <= drawingFrame && drawingFrame - s.drawingFrame < s.duration;
    });
    if (found != list.end()) {
        if (framesPerSecond > 0.0)
            shiftTimelineEntities(framesPerSecond, drawingFrame, -static_cast<i64>(found->duration));
        list.erase(found);
    }
    normalizeStopframes();
}

}  // namespace dynamic_drawing
