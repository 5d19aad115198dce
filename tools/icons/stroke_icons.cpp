// The icons of the stroke panels: a short horizontal stroke in each trail style, and the two
// arrowhead types at the end of a stroke. Everything is drawn in units of the canvas's side.

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "shapes.h"

namespace icons {

namespace {

constexpr float StrokeLeft = 0.1f;
constexpr float StrokeRight = 0.9f;

// Dashes (or discs) along the line y from x0 to x1, `count` of them.
Sdf dashed(float x0, float x1, float y, float halfWidth, int count, bool discs) {
    Sdf shape;
    const float step = (x1 - x0) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float a = x0 + step * static_cast<float>(i);
        Sdf piece = discs ? sdf::circle({a + step / 2, y}, halfWidth * 1.6f)
                          : sdf::box({a + step * 0.3f, y}, {step * 0.3f, halfWidth}, halfWidth * 0.3f);
        shape = shape ? sdf::unite(shape, piece) : piece;
    }
    return shape;
}

}  // namespace

void drawTrailStyleIcon(Canvas& canvas, std::string_view style, Colour colour) {
    const float s = canvas.side();
    const Point o{(canvas.width() - s) / 2, (canvas.height() - s) / 2};
    const float x0 = o.x + StrokeLeft * s;
    const float x1 = o.x + StrokeRight * s;
    const float y = o.y + 0.5f * s;
    const float thick = 0.07f * s;
    const float thin = 0.04f * s;
    const float track = 0.14f * s;
    Sdf shape;
    if (style == "solid") {
        shape = sdf::capsule({x0, y}, {x1, y}, thick);
    } else if (style == "dotted") {
        shape = dashed(x0, x1 + 0.12f * s, y, thick, 3, false);
    } else if (style == "dotted_circle") {
        shape = dashed(x0, x1, y, thin, 5, true);
    } else if (style == "two_track") {
        shape = sdf::unite(sdf::capsule({x0, y - track}, {x1, y - track}, thin),
                           sdf::capsule({x0, y + track}, {x1, y + track}, thin));
    } else if (style == "two_track_dotted") {
        shape = sdf::unite(dashed(x0, x1 + 0.12f * s, y - track, thin, 3, false),
                           dashed(x0, x1 + 0.12f * s, y + track, thin, 3, false));
    } else if (style == "curly") {
        // A sine wave of two periods, as a chain of short capsules.
        constexpr int Pieces = 48;
        Point previous{x0, y};
        for (int i = 1; i <= Pieces; ++i) {
            const float t = static_cast<float>(i) / Pieces;
            const Point next{x0 + (x1 - x0) * t, y - 0.14f * s * std::sin(t * 4 * std::numbers::pi_v<float>)};
            Sdf piece = sdf::capsule(previous, next, thin * 1.2f);
            shape = shape ? sdf::unite(shape, piece) : piece;
            previous = next;
        }
    } else {
        throw std::runtime_error("no trail style named " + std::string(style));
    }
    canvas.fill(shape, colour);
}

void drawArrowheadIcon(Canvas& canvas, std::string_view kind, Colour colour) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float y = h / 2;
    const float thick = 0.07f * h;
    const float headLength = 0.5f * h;
    const float tip = 0.88f * w;
    if (kind == "arrow") {
        const float base = tip - headLength;
        canvas.fill(sdf::unite(sdf::capsule({0.12f * w, y}, {base + thick, y}, thick),
                               sdf::polygon({{base, y - 0.3f * h}, {tip, y}, {base, y + 0.3f * h}})),
                    colour);
    } else if (kind == "t_head") {
        canvas.fill(
            sdf::unite(sdf::capsule({0.12f * w, y}, {tip, y}, thick), sdf::box({tip, y}, {0.08f * h, 0.32f * h})),
            colour);
    } else {
        throw std::runtime_error("no arrowhead named " + std::string(kind));
    }
}

}  // namespace icons
