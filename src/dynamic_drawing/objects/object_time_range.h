#pragma once
// An object's time range on the drawing timeline, in seconds: the object's own record of its
// strip (range, row, limits, colour, label, icon path), saved in its "entity" keys and read by the
// scene. Where a window shows the drawing, the document's ObjectStrips mirror it as a bar of the
// real timeline and write the user's edits of that bar back here.

#include <algorithm>
#include <string>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace dynamic_drawing {

struct ObjectTimeRange {
    // The timeline's shortest strip.
    static constexpr float kMinimumLength = 0.1f;
    static constexpr i32 kMaxRow = 255;

    float start = 0.0f;
    float end = 1.0f;
    i32 row = 0;
    Optional<float> limitBegin;
    Optional<float> limitEnd;
    Vec3f color{1.0f, 1.0f, 1.0f};
    std::string label;
    std::string icon;

    // The range set without clamping to the limits; an end too close to the start is raised.
    void setRange(float newStart, float newEnd) {
        start = newStart;
        end = std::max(newEnd, newStart + kMinimumLength);
    }
    // The range kept within the limits, when both are set.
    void setRangeClamped(float newStart, float newEnd) {
        if (limitBegin && limitEnd) {
            newStart = std::clamp(newStart, *limitBegin, *limitEnd);
            newEnd = std::clamp(newEnd, newStart, *limitEnd);
        }
        setRange(newStart, newEnd);
    }
    void setRow(i32 value) { row = std::clamp(value, 0, kMaxRow); }
    void setLimits(float begin, float endLimit) {
        limitBegin = begin;
        limitEnd = endLimit;
        setRangeClamped(start, end);
    }
};

}  // namespace dynamic_drawing
