// Pitch-to-widget arithmetic of the pitch views.

#include "gui/charts/pitch_mapping.h"

#include <algorithm>

namespace gui {

namespace {

// A window size of zero would divide by zero; such a window shows nothing meaningful anyway.
float nonZero(float v) { return v != 0.0f ? v : 1.0f; }

}  // namespace

float PitchFrame::margin() const { return std::min(widgetSize.x, widgetSize.y) * marginFraction; }

PitchRectF PitchFrame::pitchRect() const {
    if (!hasPitch || !(pitchWidth > 0.0f) || !(pitchHeight > 0.0f)) return {};
    const float m = margin();
    const Vec2f available{widgetSize.x - 2 * m, widgetSize.y - 2 * m};
    Vec2f extent{pitchWidth * windowSize.x, pitchHeight * windowSize.y};
    if (vertical) extent = {pitchHeight * windowSize.y, pitchWidth * windowSize.x};
    if (!(extent.x > 0.0f) || !(extent.y > 0.0f) || available.x <= 0.0f || available.y <= 0.0f) return {};
    const float s = std::min(available.x / extent.x, available.y / extent.y);
    const Vec2f size = extent * s;
    return {{(available.x - size.x) / 2 + m, (available.y - size.y) / 2 + m}, size};
}

PitchRectF PitchFrame::outerRect() const {
    const float m = margin();
    const PitchRectF p = pitchRect();
    return {{p.position.x - m, p.position.y - m}, {p.size.x + 2 * m, p.size.y + 2 * m}};
}

PitchRectF PitchFrame::fullImageRect(Vec2f t) const {
    const PitchRectF p = pitchRect();
    const float ox = windowOffset.x, oy = windowOffset.y;
    const float sx = nonZero(windowSize.x), sy = nonZero(windowSize.y);
    if (!vertical) {
        return {{t.x + p.position.x - ox * p.size.x / sx, t.y + p.position.y - oy * p.size.y / sy},
                {p.size.x / sx, p.size.y / sy}};
    }
    return {{t.x + p.position.x + (sy + oy - 1) * p.size.x / sy, t.y + p.position.y - ox * p.size.y / sx},
            {p.size.x / sy, p.size.y / sx}};
}

Vec2f PitchFrame::toWidget(Vec2f q) const {
    const PitchRectF p = pitchRect();
    const float u = (q.x / aspect() - windowOffset.x) / nonZero(windowSize.x);
    const float v = (q.y - windowOffset.y) / nonZero(windowSize.y);
    if (!vertical) return {p.position.x + u * p.size.x, p.position.y + v * p.size.y};
    return {p.position.x + p.size.x * (1 - v), p.position.y + u * p.size.y};
}

Vec2f PitchFrame::toPitch(Vec2f q) const {
    const PitchRectF p = pitchRect();
    if (!(p.size.x > 0.0f) || !(p.size.y > 0.0f)) return {};
    const float rx = (q.x - p.position.x) / p.size.x;
    const float ry = (q.y - p.position.y) / p.size.y;
    const float u = vertical ? ry : rx;
    const float v = vertical ? 1 - rx : ry;
    return {(u * windowSize.x + windowOffset.x) * aspect(), v * windowSize.y + windowOffset.y};
}

}  // namespace gui
