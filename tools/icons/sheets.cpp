// The animated sheets: the check box looks (frame 0 unchecked, the last frame checked, the frames
// between the transition, eased as the plain fallback drawing eases) and the loading spinner (an
// arc turning once over the sheet's cells).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "shapes.h"

namespace icons {

namespace {

constexpr Colour kOff{0.45f, 0.47f, 0.50f, 1.0f};
constexpr Colour kKnob{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kMark{0.11f, 0.12f, 0.13f, 1.0f};

float smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

void drawSlider(Canvas& frame, float eased, Colour accent) {
    const float w = static_cast<float>(frame.width());
    const float h = static_cast<float>(frame.height());
    const Point c = frame.centre();
    const float trackHalfH = h * 0.34f;
    const float trackHalfW = w * 0.5f - 2.0f;
    frame.fill(sdf::box(c, {trackHalfW, trackHalfH}, trackHalfH), mix(kOff, accent, eased));
    const float knobR = trackHalfH - 3.0f;
    const float left = c.x - trackHalfW + 3.0f + knobR;
    const float right = c.x + trackHalfW - 3.0f - knobR;
    const Point knob{left + (right - left) * eased, c.y};
    // A soft shadow under the knob keeps it apart from a light track.
    frame.fill(sdf::circle(knob + Point{0.0f, 1.0f}, knobR + 1.0f), Colour{0, 0, 0, 0.25f});
    frame.fill(sdf::circle(knob, knobR), kKnob);
}

void drawBox(Canvas& frame, float eased, Colour accent) {
    const Point c = frame.centre();
    const float half = frame.side() * 0.5f - 3.0f;
    const float radius = frame.side() * 0.16f;
    const float border = std::max(3.0f, frame.side() * 0.09f);
    // The border fades to the accent while the box fills from its centre.
    frame.fill(sdf::subtract(sdf::box(c, {half, half}, radius), sdf::box(c, {half - border, half - border}, radius - border * 0.5f)),
               mix(kOff, accent, eased));
    frame.fill(sdf::box(c, {half, half}, radius), withAlpha(accent, eased));
    if (eased <= 0.05f) return;
    // The tick is drawn along its path: first the short stroke, then the long one.
    const float s = frame.side();
    const Point a{c.x - 0.24f * s, c.y + 0.01f * s};
    const Point b{c.x - 0.07f * s, c.y + 0.18f * s};
    const Point d{c.x + 0.26f * s, c.y - 0.17f * s};
    const float stroke = std::max(2.0f, s * 0.055f);
    const float progress = std::clamp((eased - 0.05f) / 0.95f, 0.0f, 1.0f);
    const float first = std::hypot(b.x - a.x, b.y - a.y);
    const float second = std::hypot(d.x - b.x, d.y - b.y);
    const float drawn = progress * (first + second);
    if (drawn <= first) {
        frame.fill(sdf::capsule(a, a + (b - a) * (drawn / first), stroke), kMark);
        return;
    }
    frame.fill(sdf::unite(sdf::capsule(a, b, stroke), sdf::capsule(b, b + (d - b) * ((drawn - first) / second), stroke)), kMark);
}

void drawRadio(Canvas& frame, float eased, Colour accent) {
    const Point c = frame.centre();
    const float outer = frame.side() * 0.5f - 3.0f;
    const float border = std::max(3.0f, frame.side() * 0.09f);
    frame.fill(sdf::ring(c, outer - border * 0.5f, border), mix(kOff, accent, eased));
    const float dot = (outer - border * 2.0f) * eased;
    if (dot > 0.25f) frame.fill(sdf::circle(c, dot), accent);
}

}  // namespace

void drawCheckBoxFrame(Canvas& frame, std::string_view look, float t, Colour accent) {
    const float eased = smoothstep(std::clamp(t, 0.0f, 1.0f));
    if (look == "checkbox_slider") return drawSlider(frame, eased, accent);
    if (look == "checkbox_box") return drawBox(frame, eased, accent);
    if (look == "checkbox_radio") return drawRadio(frame, eased, accent);
    throw std::runtime_error("no check box look " + std::string(look));
}

void drawSpinnerFrame(Canvas& frame, float turn, Colour colour) {
    const Point c = frame.centre();
    const float radius = frame.side() * 0.36f;
    const float width = frame.side() * 0.1f;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    constexpr float kSweep = 0.75f * kTwoPi;
    const float head = turn * kTwoPi;
    // Angle behind the head along the arc, 0 at the head, growing backwards.
    auto behind = [=](Point p) {
        const float angle = std::atan2(p.y - c.y, p.x - c.x);
        float d = std::fmod(head - angle, kTwoPi);
        if (d < 0.0f) d += kTwoPi;
        return d;
    };
    const Sdf arc = [=](Point p) {
        const float along = behind(p);
        if (along <= kSweep) return std::abs(std::hypot(p.x - c.x, p.y - c.y) - radius) - width * 0.5f;
        // Past either end: the distance to the nearer end cap.
        const Point headEnd{c.x + radius * std::cos(head), c.y + radius * std::sin(head)};
        const Point tailEnd{c.x + radius * std::cos(head - kSweep), c.y + radius * std::sin(head - kSweep)};
        return std::min(std::hypot(p.x - headEnd.x, p.y - headEnd.y), std::hypot(p.x - tailEnd.x, p.y - tailEnd.y)) -
               width * 0.5f;
    };
    // The tail fades out so that the turning reads at a glance.
    frame.fill(arc, [=](Point p) {
        // Just ahead of the head (the round cap) counts as the head, not the end of the tail.
        float along = behind(p);
        if (along > kSweep) along = along > 0.5f * (kSweep + kTwoPi) ? 0.0f : kSweep;
        return withAlpha(colour, colour.a * (1.0f - 0.85f * along / kSweep));
    });
}

}  // namespace icons
