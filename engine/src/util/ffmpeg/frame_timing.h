#pragma once
// Which frame index shows a decoded picture: the rule that the video clip and the picture readers
// share, so that a thumbnail shows the picture the player shows at the same index. Header-only and
// free of FFmpeg types.

#include <cmath>

namespace ffmpeg {

// How early, in frames, a picture's timestamp may lie before the time of an index and still
// count as at or before it. A constant-rate stream takes the nearest index (timestamps rounded to
// the container's clock, a millisecond in Matroska, stay on their frame); a variable-rate stream
// follows the player's rule, the last picture whose time is at or before the index's time, with
// just enough room for that rounding.
inline constexpr double ConstantRateTolerance = 0.5;
inline constexpr double VariableRateTolerance = 0.04;

// The average and base rates agree within a thousandth when the stream has a constant rate; a
// stream missing either is taken as constant.
inline bool isConstantFrameRate(float average, float base) {
    const bool known = std::isfinite(average) && std::isfinite(base) && average > 0.0f && base > 0.0f;
    if (!known) return true;
    return std::abs(average - base) <= base * 0.001f;
}

inline double indexTolerance(float average, float base) {
    return isConstantFrameRate(average, base) ? ConstantRateTolerance : VariableRateTolerance;
}

// The first index (at `fps`) that shows a picture `seconds` after the stream's first one:
// ceil(seconds × fps − tolerance), bounded to ±1e9.
inline int firstIndexShowing(double seconds, double fps, double tolerance) {
    const double index = std::ceil(seconds * fps - tolerance);
    if (!(index > -1e9)) return -1'000'000'000;
    if (index > 1e9) return 1'000'000'000;
    return static_cast<int>(index);
}

}  // namespace ffmpeg
