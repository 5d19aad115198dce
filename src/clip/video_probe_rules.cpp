#include "clip/video_probe_rules.h"

#include <cmath>

#include <fmt/format.h>

namespace clip::video_rules {

bool isUsableFrameRate(float rate) { return std::isfinite(rate) && rate >= 0.25f && rate <= 200.0f; }

Optional<float> chooseFrameRate(float average, float base) {
    if (isUsableFrameRate(average)) return average;
    if (isUsableFrameRate(base)) return base;
    return {};
}

std::string invalidFrameRateText(float average, float base) {
    return fmt::format("Invalid video framerate (avg {}, r {})", average, base);
}

std::string openFailureText(bool empty, std::string_view reason, const Optional<std::string>& path) {
    std::string text = empty ? std::string("Cannot open source file: the file is empty")
                             : fmt::format("Cannot open source file: not a media file FFmpeg can read ({})", reason);
    if (path) text += fmt::format("\nPath: {}", path.value());
    return text;
}

double containerDurationSeconds(i64 microseconds, bool known) {
    if (!known) return 0.0;
    const double seconds = static_cast<double>(microseconds) / 1'000'000.0;
    if (seconds < 0.0 || seconds > MaxDurationSeconds) return 0.0;
    return seconds;
}

int frameCountFor(float fps, double seconds) {
    const double frames = static_cast<double>(fps) * seconds;
    // The duration is at most 72 h and the rate at most 200: the product fits an int.
    const int count = static_cast<int>(std::lround(frames));
    return count <= 1 ? 1 : count;
}

int displayWidth(int codedWidth, float sampleAspectRatio, int limit) {
    const float width = static_cast<float>(codedWidth) * sampleAspectRatio;
    if (!(width < static_cast<float>(limit) + 1.0f)) return limit + 1;
    return static_cast<int>(width);
}

}  // namespace clip::video_rules
