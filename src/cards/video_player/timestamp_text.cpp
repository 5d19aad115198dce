#include "cards/video_player/timestamp_text.h"

#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "util/types.h"

namespace {

std::string_view trimmedField(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Whole digits only, at most nine of them (no sign, no overflow).
Optional<i64> parseWhole(std::string_view text) {
    if (text.empty() || text.size() > 9) return {};
    i64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return {};
        value = value * 10 + (c - '0');
    }
    return value;
}

// "ss" or "ss.f" to "ss.ffffff" as seconds.
Optional<double> parseSeconds(std::string_view text) {
    const std::size_t dot = text.find('.');
    const Optional<i64> whole = parseWhole(text.substr(0, dot));
    if (!whole || whole.value() >= 60) return {};
    if (dot == std::string_view::npos) return static_cast<double>(whole.value());
    const std::string_view digits = text.substr(dot + 1);
    if (digits.size() > 6) return {};
    const Optional<i64> fraction = parseWhole(digits);
    if (!fraction) return {};
    return static_cast<double>(whole.value()) +
           static_cast<double>(fraction.value()) / std::pow(10.0, static_cast<double>(digits.size()));
}

}  // namespace

Optional<double> parseGoToTime(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        fields.push_back(trimmedField(text.substr(start, colon == std::string_view::npos ? colon : colon - start)));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (fields.size() != 2 && fields.size() != 3) return {};
    const Optional<double> seconds = parseSeconds(fields.back());
    if (!seconds) return {};
    const Optional<i64> minutes = parseWhole(fields[fields.size() - 2]);
    if (!minutes) return {};
    if (fields.size() == 2) return static_cast<double>(minutes.value()) * 60.0 + seconds.value();
    const Optional<i64> hours = parseWhole(fields[0]);
    if (!hours || minutes.value() >= 60) return {};
    return static_cast<double>(hours.value()) * 3600.0 + static_cast<double>(minutes.value()) * 60.0 + seconds.value();
}

int frameHoldingTime(double seconds, double fps) {
    if (!(fps > 0.0) || !(seconds > 0.0)) return 0;
    // A hair above the product, so that 1.48 s at 25 fps is frame 37 and not 36.99999.
    const double frame = std::floor(seconds * fps + 1e-6);
    if (frame >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(frame);
}

std::string goToTimeEntryText(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;
    // Hundredths rounded up; the hair (10 microseconds) absorbs the float noise of a clip's time
    // on a frame that starts on a hundredth, and stays below any frame start's distance above one.
    const i64 hundredths = static_cast<i64>(std::ceil(seconds * 100.0 - 1e-3));
    const i64 whole = hundredths / 100;
    return fmt::format("{}:{:02}.{:02}", whole / 60, whole % 60, hundredths % 100);
}
