#pragma once
// Short texts of durations and statistic values for timelines, lists, progress messages and charts.

#include <string>

#include "util/optional.h"

namespace str {

// "M:SS.hh" below an hour, "H:MM:SS.hh" from an hour on (75.5 -> "1:15.50").
std::string formatSeconds(float seconds);

// Unit letters for a remaining time: "1h 2m 5s", "2m", "0s"; empty for negative or not-a-number.
std::string formatDurationUnits(float seconds);

// "M:SS" or "M:SS - M:SS" (minutes are not turned into hours), with ".hh" on both ends when
// `showHundredths` is set and `begin` is not negative. Negative values print as 0.
std::string formatTimeRange(float begin, Optional<float> end, bool showHundredths);

}  // namespace str

// Statistic value texts: kind 1 a duration in seconds ("01:05", "01:02:05"), kind 2 a fraction
// shown as a percentage ("25.6%"), any other kind the whole number.
std::string formatValue(int kind, double value);
