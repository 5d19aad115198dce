#include "gui/easing.h"

#include <array>
#include <cmath>
#include <cstring>

namespace gui {

namespace {

constexpr float c1 = 1.70158f;
constexpr float c3 = c1 + 1.0f;
constexpr float c4 = 2.0943952f;  // 2 pi / 3

constexpr std::array<const char*, 11> kNames = {
    "linear",   "in_out_quad", "in_out_quart", "out_quad", "out_cubic", "out_quint",
    "in_quad",  "in_elastic",  "out_elastic",  "out_back", "in_back",
};

}  // namespace

float ease(Easing kind, float t) {
    switch (kind) {
        case Easing::Linear:
            return t;
        case Easing::InOutQuad:
            // A NaN fails the test and takes the second branch.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Easing::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
        case Easing::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Easing::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Easing::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Easing::InQuad:
            return t * t;
        case Easing::InElastic:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
        case Easing::OutElastic:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        case Easing::OutBack:
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Easing::InBack:
            return c3 * t * t * t - c1 * t * t;
    }
    return 0.0f;
}

const char* easingName(Easing kind) {
    const auto index = static_cast<u32>(kind);
    return index < kNames.size() ? kNames[index] : "";
}

Easing parseEasing(const char* name) {
    if (!name) return Easing::Linear;
    for (u32 i = 0; i < kNames.size(); ++i) {
        if (std::strcmp(name, kNames[i]) == 0) return static_cast<Easing>(i);
    }
    return Easing::Linear;
}

}  // namespace gui
