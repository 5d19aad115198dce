#include "app/services/processing_texts.h"

#include <cmath>

#include <fmt/format.h>

namespace app {

float overallProgress(u32 maxCards, u32 cardCount, float progressSum) {
    // No card could be seen since the button was made: nothing to count yet.
    if (maxCards == 0) return 0.0f;
    const u32 gone = maxCards > cardCount ? maxCards - cardCount : 0;
    return (static_cast<float>(gone) + progressSum) / static_cast<float>(maxCards);
}

std::string runningRowText(float progress, std::string_view name) {
    return fmt::format("\u00a7#FFE000;{}% \u00a7#FFFFFF;{}", static_cast<long>(std::round(100.0f * progress)), name);
}

std::string cardPercentText(float progress) {
    const double tenths = std::round(static_cast<double>(progress) * 1000.0);
    return fmt::format("{:.1f}%", tenths / 10.0);
}

}  // namespace app
