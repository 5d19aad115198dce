#include "categories/tagging/streams/time_shift_text.h"

#include <cmath>

#include "util/str/value_text.h"

namespace categories::tagging {

std::string timeShiftText(float seconds) {
    const std::string clock = str::formatTimeRange(std::fabs(seconds), {}, false);
    return seconds < 0.0f ? "-" + clock : clock;
}

std::string timeShiftLabelText(float seconds) {
    if (seconds == 0.0f) return {};
    return "S: " + timeShiftText(seconds);
}

}  // namespace categories::tagging
