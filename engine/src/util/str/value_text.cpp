#include "util/str/value_text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "util/float_to_int.h"
#include "util/types.h"

namespace {

// The magnitude truncated toward zero as an unsigned 64-bit number, saturating; not-a-number gives 0.
u64 truncateMagnitude(double value) { return truncateToUInt64(std::fabs(value)); }

// The hundredths of a non-negative second count as the display has always shown them: the
// seconds times 100 in single precision, truncated.
i64 hundredthsOf(float seconds) { return truncateToInt64(seconds * 100.0f) % 100; }

}  // namespace

namespace str {

std::string formatSeconds(float seconds) {
    // Callers pass 0 or more; a negative value prints its magnitude behind a minus sign.
    const char* sign = seconds < 0 ? "-" : "";
    const float magnitude = std::fabs(seconds);
    const i64 whole = truncateToInt64(magnitude);
    const i64 hundredths = hundredthsOf(magnitude);
    if (whole < 3600) return fmt::format("{}{}:{:02}.{:02}", sign, whole / 60, whole % 60, hundredths);
    return fmt::format("{}{}:{:02}:{:02}.{:02}", sign, whole / 3600, whole % 3600 / 60, whole % 60, hundredths);
}

std::string formatDurationUnits(float seconds) {
    const float rounded = std::round(seconds);  // halves away from zero
    // Nothing sensible to show for a negative, unknown or unbounded estimate.
    if (!std::isfinite(rounded) || rounded < 0) return {};
    const i64 s = truncateToInt64(rounded);
    if (s == 0) return "0s";

    std::string text;
    const auto appendPart = [&text](i64 count, char unit) {
        if (!text.empty()) text += ' ';
        text += fmt::format("{}{}", count, unit);
    };
    if (s >= 3600) appendPart(s / 3600, 'h');
    if (s % 3600 / 60 >= 1) appendPart(s % 3600 / 60, 'm');
    if (s % 60 > 0) appendPart(s % 60, 's');
    return text;
}

std::string formatTimeRange(float begin, Optional<float> end, bool showHundredths) {
    const bool withFraction = showHundredths && !(begin < 0);
    const auto clockText = [withFraction](float value) {
        const float clamped = std::max(0.0f, value);  // also turns not-a-number into 0
        const i64 whole = truncateToInt64(clamped);
        std::string text = fmt::format("{}:{:02}", whole / 60, whole % 60);
        if (withFraction) {
            const float fraction = (clamped - static_cast<float>(whole)) * 100.0f;
            text += fmt::format(".{:02}", std::clamp<i64>(truncateToInt64(fraction), 0, 99));
        }
        return text;
    };
    if (!end) return clockText(begin);
    return clockText(begin) + " - " + clockText(*end);
}

}  // namespace str

std::string formatValue(int kind, double value) {
    // Callers pass 0 or more; a negative value keeps its minus sign instead of wrapping around.
    const char* sign = value <= -1.0 ? "-" : "";
    const u64 whole = truncateMagnitude(value);
    if (kind == 1) {
        if (whole < 3600) return fmt::format("{}{:02d}:{:02d}", sign, whole / 60, whole % 60);
        return fmt::format("{}{:02d}:{:02d}:{:02d}", sign, whole / 3600, whole / 60 % 60, whole % 60);
    }
    if (kind == 2) return fmt::format("{:.1f}%", value * 100);
    return fmt::format("{}{}", sign, whole);
}
