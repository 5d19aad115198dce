// The transition masks of the montage strips: grey levels over the picture that tell when each
// pixel of a strip appears (the strip shaders show a pixel once the transition has passed its
// level: white first, black last), and the fade's preview icon.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>

#include "shapes.h"

namespace icons {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float fract(float v) { return v - std::floor(v); }

// A fixed pseudo-random level per cell (the same in every build).
float cellNoise(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// u, v in 0..1 across and down; a = width ÷ height. The result is the pixel's level.
using Level = std::function<float(float u, float v, float a)>;

// Polar coordinates about the centre, in picture heights: radius over the half diagonal.
struct Polar {
    float r;
    float angle;  // 0 at the top, clockwise, 0..2π
};
Polar polar(float u, float v, float a) {
    const float dx = (u - 0.5f) * a;
    const float dy = v - 0.5f;
    const float halfDiagonal = 0.5f * std::sqrt(a * a + 1.0f);
    float angle = std::atan2(dx, -dy);
    if (angle < 0.0f) angle += 2.0f * Pi;
    return {std::sqrt(dx * dx + dy * dy) / halfDiagonal, angle};
}

Level inverse(Level level) {
    return [level](float u, float v, float a) { return 1.0f - level(u, v, a); };
}

Level spiral(float turns) {
    return [turns](float u, float v, float a) {
        const Polar p = polar(u, v, a);
        const float along = p.angle / (2.0f * Pi);
        const float ring = std::floor(p.r * turns - along);
        return 1.0f - std::clamp((ring + along) / turns, 0.0f, 1.0f);
    };
}

Level starShape(int points, float inner) {
    return [points, inner](float u, float v, float a) {
        const Polar p = polar(u, v, a);
        const float spike = 0.5f + 0.5f * std::cos(static_cast<float>(points) * p.angle);
        return 1.0f - std::clamp(p.r / (inner + (1.0f - inner) * spike), 0.0f, 1.0f);
    };
}

Level wave(bool vertical, float waves, float depth) {
    return [=](float u, float v, float) {
        const float along = vertical ? v : u;
        const float across = vertical ? u : v;
        const float edge = along + depth * std::sin(across * 2.0f * Pi * waves);
        return 1.0f - std::clamp((edge + depth) / (1.0f + 2.0f * depth), 0.0f, 1.0f);
    };
}

Level pixels(int across) {
    return [across](float u, float v, float a) {
        const int down = std::max(1, static_cast<int>(std::round(static_cast<float>(across) / a)));
        return cellNoise(static_cast<int>(u * static_cast<float>(across)),
                         static_cast<int>(v * static_cast<float>(down)));
    };
}

const std::map<std::string, Level, std::less<>>& levels() {
    static const std::map<std::string, Level, std::less<>> table = [] {
        std::map<std::string, Level, std::less<>> t;
        t["slide_left"] = [](float u, float, float) { return 1.0f - u; };
        t["slide_right"] = [](float u, float, float) { return u; };
        t["slide_top"] = [](float, float v, float) { return 1.0f - v; };
        t["slide_bottom"] = [](float, float v, float) { return v; };
        t["circle"] = [](float u, float v, float a) { return 1.0f - std::min(polar(u, v, a).r, 1.0f); };
        t["circle2"] = inverse(t["circle"]);
        t["conical_sym"] = [](float u, float v, float a) {
            const float angle = polar(u, v, a).angle;
            return 1.0f - std::abs(angle - Pi) / Pi;
        };
        t["conical_sym2"] = inverse(t["conical_sym"]);
        t["conical_asym"] = [](float u, float v, float a) { return 1.0f - polar(u, v, a).angle / (2.0f * Pi); };
        t["conical_asym2"] = inverse(t["conical_asym"]);
        t["rectangle"] = [](float u, float v, float) {
            return 1.0f - std::max(std::abs(u - 0.5f), std::abs(v - 0.5f)) * 2.0f;
        };
        t["rectangle2"] = inverse(t["rectangle"]);
        t["spiral_big"] = spiral(1.5f);
        t["spiral_medium"] = spiral(3.0f);
        t["spiral_small"] = spiral(6.0f);
        t["star"] = starShape(5, 0.45f);
        t["star2"] = inverse(t["star"]);
        t["wave"] = wave(false, 2.0f, 0.08f);
        t["wave2"] = wave(true, 2.0f, 0.08f);
        t["wave3"] = wave(false, 5.0f, 0.05f);
        t["wave4"] = [](float u, float v, float a) {
            const Polar p = polar(u, v, a);
            const float edge = p.r + 0.06f * std::sin(p.angle * 8.0f);
            return 1.0f - std::clamp((edge + 0.06f) / 1.12f, 0.0f, 1.0f);
        };
        t["dots"] = [](float u, float v, float a) {
            const float cells = 12.0f;
            const float x = fract(u * cells) - 0.5f;
            const float y = fract(v * cells / a) - 0.5f;
            return 1.0f - std::clamp(std::sqrt(x * x + y * y) / 0.7072f, 0.0f, 1.0f);
        };
        t["pixels"] = pixels(16);
        t["pixels2"] = pixels(48);
        t["supernova"] = starShape(12, 0.3f);
        t["supernova2"] = inverse(t["supernova"]);
        t["cross"] = [](float u, float v, float a) {
            const float dx = std::abs(u - 0.5f) * a;
            const float dy = std::abs(v - 0.5f);
            return 1.0f - std::clamp(std::min(dx, dy) * 2.0f, 0.0f, 1.0f);
        };
        t["cross2"] = [](float u, float v, float a) {
            const float dx = (u - 0.5f) * a;
            const float dy = v - 0.5f;
            return 1.0f - std::clamp(std::min(std::abs(dx + dy), std::abs(dx - dy)) * 1.4142f, 0.0f, 1.0f);
        };
        t["radial"] = [](float u, float v, float a) { return 1.0f - fract(polar(u, v, a).angle / (2.0f * Pi) * 8.0f); };
        t["grid"] = [](float u, float v, float a) {
            const float cells = 8.0f;
            const float x = std::abs(fract(u * cells) - 0.5f);
            const float y = std::abs(fract(v * cells / a) - 0.5f);
            return 1.0f - std::max(x, y) * 2.0f;
        };
        t["zigzag"] = [](float u, float v, float) {
            const float teeth = 8.0f;
            const float tooth = std::abs(fract(v * teeth) - 0.5f) * 2.0f;
            const float edge = u + 0.08f * tooth;
            return 1.0f - std::clamp(edge / 1.08f, 0.0f, 1.0f);
        };
        // The fade's icon: dark to light across.
        t["fade"] = [](float u, float, float) { return 0.15f + 0.85f * u; };
        return t;
    }();
    return table;
}

}  // namespace

void drawTransitionMask(Canvas& canvas, std::string_view kind) {
    const auto found = levels().find(kind);
    if (found == levels().end()) throw std::runtime_error("unknown transition kind " + std::string(kind));
    const Level& level = found->second;
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fill([](Point) { return -1.0f; },
                [&](Point p) {
                    const float g = std::clamp(level(p.x / w, p.y / h, w / h), 0.0f, 1.0f);
                    return Colour{g, g, g, 1.0f};
                });
}

}  // namespace icons
