#include "cards/video_player/player_popup_fade.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

std::string_view volumePopupIcon(float volume) {
    if (volume < 0.05f) return "video_player_popup_volume_verylow";
    if (volume < 0.33f) return "video_player_popup_volume_low";
    if (volume < 0.66f) return "video_player_popup_volume_med";
    return "video_player_popup_volume_high";
}

std::string volumePopupText(float volume) {
    // Truncation, as the slider's value is shown elsewhere; a value above 1 still reads 100%.
    const float scaled = std::clamp(volume * 100.0f, 0.0f, 100.0f);
    return fmt::format("{}%\n", static_cast<int>(scaled));
}

std::string speedPopupText(float speed) {
    const double rounded = std::round(static_cast<double>(speed) * 100.0) / 100.0;
    return fmt::format("{:g}x", rounded);
}
