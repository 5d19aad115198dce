#pragma once
// Float-to-integer conversions that are defined for every input. A plain cast of a value outside the
// target's range (or of NaN) is undefined behaviour, and such values arrive from documents and
// replies (1e300 is valid JSON). Fractions are truncated toward zero, magnitudes beyond the range
// saturate and NaN reads as 0.

#include <limits>

#include "util/types.h"

constexpr i64 truncateToInt64(double value) {
    constexpr double kTwoTo63 = 9223372036854775808.0;  // exact; the first value above the range
    if (value != value) return 0;
    if (value >= kTwoTo63) return std::numeric_limits<i64>::max();
    if (value < -kTwoTo63) return std::numeric_limits<i64>::min();  // -2^63 itself converts exactly
    return static_cast<i64>(value);
}

constexpr u64 truncateToUInt64(double value) {
    constexpr double kTwoTo64 = 18446744073709551616.0;  // exact; the first value above the range
    if (!(value > -1.0)) return 0;  // NaN and negative whole parts
    if (value >= kTwoTo64) return std::numeric_limits<u64>::max();
    return static_cast<u64>(value);
}
