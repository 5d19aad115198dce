#pragma once
// The arithmetic of the tag edit popup's range slider: the span it covers around the instance
// (5 s on both sides, never before 0 nor past the clip's end) and the mapping between the
// slider's 0..1 values and seconds.

namespace tag_edit {

// How far the span reaches beyond the instance on each side.
inline constexpr float SpanMargin = 5.0f;

struct RangeSpan {
    float min = 0.0f;
    float max = 0.0f;
};

// The span of an instance from `start` to `end`; `clipDuration` above 0 caps the span at the
// clip's end (but never cuts into the instance itself).
RangeSpan spanAround(float start, float end, float clipDuration);
// Seconds of a slider value (0..1, clamped); the span's start when it is empty.
float timeOfValue(const RangeSpan& span, float value);
// The slider value (0..1) of a time.
float valueOfTime(const RangeSpan& span, float seconds);

}  // namespace tag_edit
