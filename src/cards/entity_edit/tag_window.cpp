#include "cards/entity_edit/tag_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "util/str/string_util.h"

namespace entity_edit {

SliderValues sliderValuesOf(float timeBefore, float timeAfter) {
    return {0.5f - timeBefore / (2.0f * SliderHalfSeconds), 0.5f + timeAfter / (2.0f * SliderHalfSeconds)};
}

// std::round rounds halves away from zero, the rule the window uses everywhere.
float secondsBeforeFromSlider(float first) { return 0.5f * std::round((0.5f - first) * 4.0f * SliderHalfSeconds); }

float secondsAfterFromSlider(float second) { return 0.5f * std::round((second - 0.5f) * 4.0f * SliderHalfSeconds); }

Optional<float> typedWindowSeconds(std::string_view text) {
    Optional<float> value = str::parseFloat(text);
    if (!value || std::isnan(*value)) return {};
    float seconds = std::round(*value * 10.0f) / 10.0f;
    return std::min(std::fabs(seconds), MaxTypedSeconds);
}

std::string windowLabel(std::string_view word, float seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, ": %.1fs", static_cast<double>(seconds));
    return std::string(word) + buffer;
}

}  // namespace entity_edit
