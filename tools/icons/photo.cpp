// The placeholder photograph behind previews of burned-in texts: a pitch seen from the stand,
// drawn in code so that no photograph has to be shipped.

#include <algorithm>
#include <cmath>

#include "shapes.h"

namespace icons {

void drawPlaceholderPhoto(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float h = static_cast<float>(c.height());
    const float horizon = 0.34f * h;
    const Sdf everywhere = [](Point) { return -1.0f; };

    // Evening sky and the dark stand opposite, with a crowd of small specks.
    c.fill(everywhere, [=](Point p) {
        const float t = std::clamp(p.y / horizon, 0.0f, 1.0f);
        // Not quite opaque: the archive's pictures all keep an alpha channel, and a picture without a
        // single translucent pixel would be written without one.
        return mix(Colour{0.22f, 0.33f, 0.52f, 0.996f}, Colour{0.62f, 0.70f, 0.80f, 0.996f}, t);
    });
    const float standTop = 0.16f * h;
    c.fill(sdf::box({w / 2, (standTop + horizon) / 2}, {w / 2, (horizon - standTop) / 2}),
           Colour{0.16f, 0.17f, 0.2f, 1.0f});
    const Colour crowd[] = {
        {0.8f, 0.25f, 0.2f, 1}, {0.9f, 0.85f, 0.8f, 1}, {0.25f, 0.35f, 0.7f, 1}, {0.85f, 0.7f, 0.2f, 1}};
    unsigned seed = 12345u;
    for (int i = 0; i < 900; ++i) {
        seed = seed * 1103515245u + 12345u;
        const float x = static_cast<float>((seed >> 8) % 10000u) / 10000.0f * w;
        seed = seed * 1103515245u + 12345u;
        const float y = standTop + 4.0f +
                        static_cast<float>((seed >> 8) % 10000u) / 10000.0f * (horizon - standTop - 8.0f);
        c.fill(sdf::circle({x, y}, 1.6f), withAlpha(crowd[i % 4], 0.85f));
    }
    // Floodlight glow over the stand's roof.
    c.fill(everywhere, [=](Point p) {
        const Point d = p - Point{0.78f * w, 0.08f * h};
        const float t = std::clamp(1.0f - std::sqrt(d.x * d.x + d.y * d.y) / (0.3f * w), 0.0f, 1.0f);
        return Colour{1.0f, 0.97f, 0.85f, 0.6f * t * t};
    });

    // Mown grass in bands that widen towards the viewer.
    c.fill(sdf::box({w / 2, (horizon + h) / 2}, {w / 2, (h - horizon) / 2}), [=](Point p) {
        const float depth = (p.y - horizon) / (h - horizon);
        const float band = std::floor(std::pow(std::max(depth, 0.0f), 0.6f) * 9.0f);
        const bool light = static_cast<int>(band) % 2 == 0;
        const Colour grass = light ? Colour{0.30f, 0.58f, 0.26f, 1} : Colour{0.25f, 0.51f, 0.22f, 1};
        return mix(grass, Colour{0.18f, 0.36f, 0.16f, 1}, 0.35f * (1.0f - depth));
    });

    // Touchline, halfway line and centre circle in perspective.
    const Colour chalk{0.95f, 0.95f, 0.93f, 0.9f};
    const float near = h - 1.0f;
    const float far = horizon + 0.05f * h;
    c.fill(sdf::capsule({0.0f, far + 4.0f}, {w, far + 4.0f}, 1.2f), chalk);
    c.fill(sdf::capsule({0.5f * w, far + 4.0f}, {0.5f * w, near}, 1.6f), chalk);
    const Point centre{0.5f * w, far + 0.42f * (near - far)};
    c.fill(
        [=](Point p) {
            const float dx = (p.x - centre.x) / (0.30f * w);
            const float dy = (p.y - centre.y) / (0.11f * h);
            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 0.11f * h;
        },
        Colour{0, 0, 0, 0});
    c.fill(
        [=](Point p) {
            const float dx = (p.x - centre.x) / (0.30f * w);
            const float dy = (p.y - centre.y) / (0.11f * h);
            return std::abs(std::sqrt(dx * dx + dy * dy) - 1.0f) * 0.11f * h - 1.4f;
        },
        chalk);

    // A few players, larger nearer the viewer, with their shadows.
    struct Player {
        float x, y;
        Colour shirt;
    };
    const Player players[] = {{0.22f, 0.52f, {0.85f, 0.15f, 0.15f, 1}}, {0.36f, 0.63f, {0.15f, 0.3f, 0.8f, 1}},
                              {0.58f, 0.58f, {0.85f, 0.15f, 0.15f, 1}}, {0.70f, 0.74f, {0.15f, 0.3f, 0.8f, 1}},
                              {0.47f, 0.82f, {0.85f, 0.15f, 0.15f, 1}}, {0.82f, 0.47f, {0.95f, 0.85f, 0.2f, 1}}};
    for (const Player& player : players) {
        const float scale = 0.6f + 1.4f * (player.y * h - horizon) / (h - horizon);
        const Point feet{player.x * w, player.y * h};
        const float body = 14.0f * scale;
        c.fill(sdf::box(feet + Point{body * 0.35f, 0.0f}, {body * 0.5f, body * 0.08f}, body * 0.08f),
               Colour{0, 0, 0, 0.3f});
        c.fill(sdf::box(feet - Point{0.0f, body * 0.3f}, {body * 0.16f, body * 0.3f}, body * 0.06f),
               Colour{0.1f, 0.1f, 0.12f, 1});
        c.fill(sdf::box(feet - Point{0.0f, body * 0.95f}, {body * 0.24f, body * 0.38f}, body * 0.1f), player.shirt);
        c.fill(sdf::circle(feet - Point{0.0f, body * 1.5f}, body * 0.17f), Colour{0.85f, 0.66f, 0.52f, 1});
    }
    c.fill(sdf::circle({0.52f * w, 0.70f * h}, 4.0f), Colour{0.98f, 0.98f, 0.98f, 1});
}

}  // namespace icons
