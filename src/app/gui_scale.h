#pragma once
// The user's GUI scale: a multiple of 0.02 within 0.5..4, stored as "gui_scale2" with six decimals.

#include <string>
#include <string_view>

namespace app {

inline constexpr float kZoomInFactor = 1.1f;
inline constexpr float kZoomOutFactor = 0.9f;

// round(scale × 50) / 50, clamped to 0.5..4.
float normalizeGuiScale(float scale);
// "%f": 1.1 gives "1.100000".
std::string guiScaleText(float scale);
// The stored text as a number; text that is no number reads as 0.
float parseGuiScale(std::string_view text);
// What "zoom_reset" sets: 1, or 2 on a display whose scale is 1.5 or more.
float zoomResetScale(float displayScale);

}  // namespace app
