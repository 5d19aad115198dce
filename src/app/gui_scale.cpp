#include "app/gui_scale.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {

float normalizeGuiScale(float scale) {
    if (!std::isfinite(scale)) scale = 0.0f;
    const float rounded = std::round(scale * 50.0f) / 50.0f;
    return std::clamp(rounded, 0.5f, 4.0f);
}

std::string guiScaleText(float scale) { return fmt::format("{:.6f}", scale); }

float parseGuiScale(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return 0.0f;
    return value;
}

float zoomResetScale(float displayScale) { return displayScale < 1.5f ? 1.0f : 2.0f; }

}  // namespace app
