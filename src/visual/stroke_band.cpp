// Discs, quads and bands: the pieces every stroke body is made of.

#include <algorithm>
#include <array>
#include <cmath>

#include "util/lerp.h"
#include "visual/stroke_geometry_detail.h"

namespace visual {

using namespace stroke_geometry_detail;

namespace {

constexpr int CurlyPiecesPerPair = 128;
// The curly wave: wavelength 2π × 2.5 × width, amplitude width, fading over the last 5 %.
constexpr float CurlyWavelengthFactor = 2.5f;
constexpr float CurlyFade = 20;

const std::array<Vec2f, DiscSegments>& discTable() {
    static const std::array<Vec2f, DiscSegments> table = [] {
        std::array<Vec2f, DiscSegments> t{};
        for (int j = 0; j < DiscSegments; ++j) t[j] = vec::sinCos(static_cast<float>(j) * (22.5f * Pi / 180));
        return t;
    }();
    return table;
}

bool isDottedStyle(TrailStyle style) { return style == TrailStyle::dotted || style == TrailStyle::twoTrackDotted; }

}  // namespace

namespace stroke_geometry_detail {

void appendDisc(Vec2f centre, float radius, float parameter, StrokeGeometry& out) {
    const auto& table = discTable();
    for (int j = 1; j <= DiscSegments; ++j) {
        out.triangles.push_back({centre, centre + radius * table[j - 1], centre + radius * table[j % DiscSegments]});
        out.parameters.push_back({parameter, parameter, parameter});
    }
}

void appendQuad(Vec2f a, Vec2f b, Vec2f normal, float r, float t, float u, StrokeTriangles& out) {
    const Vec2f side = r * normal;
    out.triangles.push_back({a + side, b + side, a - side});
    out.parameters.push_back({t, u, t});
    out.triangles.push_back({a - side, b + side, b - side});
    out.parameters.push_back({t, u, u});
}

}  // namespace stroke_geometry_detail

StrokeTriangles buildBand(std::span<const Vec2f> samples, float width, float scale, bool curly) {
    StrokeTriangles band;
    if (samples.size() < 2) return band;
    const int pieces = curly ? CurlyPiecesPerPair : 1;
    band.triangles.reserve((samples.size() - 1) * static_cast<std::size_t>(pieces) * 2);
    band.parameters.reserve(band.triangles.capacity());
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Vec2f p0 = samples[i - 1];
        const Vec2f p1 = samples[i];
        const Vec2f normal = normalOf(segmentAngle(p0, p1));
        const float pairLength = vec::distance2(p0, p1);
        // Sideways displacement of the curly wave at fraction f of the pair.
        const auto wave = [&](float f) {
            return std::sin(f * pairLength / CurlyWavelengthFactor / width) *
                   std::clamp(CurlyFade * (1 - f), 0.0f, 1.0f) * width;
        };
        for (int j = 1; j <= pieces; ++j) {
            const float t = static_cast<float>(j - 1) / static_cast<float>(pieces);
            const float u = static_cast<float>(j) / static_cast<float>(pieces);
            Vec2f a = lerpVec2(t, p0, p1);
            Vec2f b = lerpVec2(u, p0, p1);
            if (curly) {
                a += wave(t) * normal;
                b += wave(u) * normal;
            }
            appendQuad(a, b, normal, width * scale, t, u, band);
        }
    }
    return band;
}

void appendBandPieces(std::span<const StrokeTriangle> triangles, std::span<const StrokeTriangleParameters> parameters,
                      const StrokeStyle& style, StrokeGeometry& out) {
    const bool dashes = isDottedStyle(style.stroke().style);
    const std::size_t count = std::min(triangles.size(), parameters.size());
    for (std::size_t first = 0, quad = 0; first + 1 < count; first += 2, ++quad) {
        if (dashes && quad % 2 == 1) continue;
        out.triangles.insert(out.triangles.end(), triangles.begin() + first, triangles.begin() + first + 2);
        out.parameters.insert(out.parameters.end(), parameters.begin() + first, parameters.begin() + first + 2);
    }
}

}  // namespace visual
