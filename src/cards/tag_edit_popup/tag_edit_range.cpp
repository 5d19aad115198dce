#include "cards/tag_edit_popup/tag_edit_range.h"

#include <algorithm>
#include <cmath>

namespace tag_edit {

RangeSpan spanAround(float start, float end, float clipDuration) {
    RangeSpan span;
    span.min = std::max(start - SpanMargin, 0.0f);
    span.max = end + SpanMargin;
    if (clipDuration > 0.0f && std::isfinite(clipDuration)) span.max = std::max(std::min(span.max, clipDuration), end);
    return span;
}

float timeOfValue(const RangeSpan& span, float value) {
    if (!(span.max > span.min)) return span.min;
    const float v = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    return (1.0f - v) * span.min + v * span.max;
}

float valueOfTime(const RangeSpan& span, float seconds) {
    if (!(span.max > span.min)) return 0.0f;
    return std::clamp((seconds - span.min) / (span.max - span.min), 0.0f, 1.0f);
}

}  // namespace tag_edit
