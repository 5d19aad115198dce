// The body of a curved stroke: edge points at every sample of the smoothed path, joined into
// quads, dashes or discs. Dashes and gaps both span one spacing.

#include <algorithm>
#include <cmath>

#include "util/float_to_int.h"
#include "visual/stroke_geometry_detail.h"

namespace visual {

using namespace stroke_geometry_detail;

namespace {

constexpr float CurvedWaveLength = 2.5f;
constexpr float CurvedWaveFade = 20;
constexpr float CurvedCircleRadius = 1.5f;  // discs of dotted circles, in band half-widths

bool isTwoTrack(TrailStyle style) { return style == TrailStyle::twoTrack || style == TrailStyle::twoTrackDotted; }

bool skipsOddPhase(TrailStyle style) {
    return style == TrailStyle::dotted || style == TrailStyle::dottedCircle || style == TrailStyle::twoTrackDotted;
}

struct EdgeSample {
    Vec2f centre;
    Vec2f normal;
    float parameter = 0;
};

// Two-track styles emit each triangle twice, moved by +R and then by −R along the normal of each
// vertex's sample: two bands of half-width R / 2, R to either side of the path.
void emitTriangle(const StrokeTriangle& triangle, const StrokeTriangleParameters& parameters,
                  const std::array<Vec2f, 3>& normals, bool twoTrack, float radius, StrokeGeometry& out) {
    if (!twoTrack) {
        out.triangles.push_back(triangle);
        out.parameters.push_back(parameters);
        return;
    }
    for (const float side : {radius, -radius}) {
        StrokeTriangle moved = triangle;
        for (int v = 0; v < 3; ++v) moved[v] += side * normals[v];
        out.triangles.push_back(moved);
        out.parameters.push_back(parameters);
    }
}

}  // namespace

void buildCurvedBody(const SmoothedPath& path, const StrokeBodyRequest& request) {
    const StrokeParams& stroke = request.style.stroke();
    const float w = stroke.width;
    const float radius = w * request.scale;
    const std::span<const Vec2f> samples = path.points;
    if (!(w > 0) || !std::isfinite(w) || !(request.scale > 0) || !std::isfinite(radius)) return;
    if (!std::all_of(samples.begin(), samples.end(), finitePoint)) return;
    const auto n = static_cast<i64>(samples.size());

    // Moving the offset by whole spacings keeps the pattern's parity by skipping the first sample.
    i64 phase = 0;
    if (skipsOddPhase(stroke.style) && path.spacing > 0)
        phase = static_cast<i64>(static_cast<i32>(truncateToInt64(stroke.offset / path.spacing)) & 1);
    const i64 count = n - phase;
    if (count <= 0) return;

    const TrailStyle style = stroke.style;
    const bool twoTrack = isTwoTrack(style);
    const float edge = twoTrack ? 0.5f * radius : radius;
    StrokeGeometry& out = request.out;
    EdgeSample previous;
    for (i64 i = 0; i < count; ++i) {
        const i64 from = i >= 1 ? std::min(phase + i - 1, n - 1) : std::min(phase, n - 1);
        const i64 to = i >= 1 ? std::min(phase + i, n - 1) : std::min(phase + 1, n - 1);
        const float angle = segmentAngle(samples[from], samples[to]);
        out.endAngle = angle;
        EdgeSample current;
        current.normal = normalOf(angle);
        current.centre = samples[phase + i];
        if (style == TrailStyle::curly) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            current.centre += std::sin(f * path.length / CurvedWaveLength / w) *
                              std::clamp(CurvedWaveFade * (1 - f), 0.0f, 1.0f) * w * current.normal;
        }
        out.endPoint = current.centre;
        current.parameter = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) * request.headStart
                                      : 0.0f;

        const bool odd = i % 2 == 1;
        if (i >= 1) {
            const Vec2f lp = previous.centre - edge * previous.normal;
            const Vec2f rp = previous.centre + edge * previous.normal;
            const Vec2f lc = current.centre - edge * current.normal;
            const Vec2f rc = current.centre + edge * current.normal;
            const float vp = previous.parameter;
            const float v = current.parameter;
            if (style == TrailStyle::dottedCircle) {
                if (odd) appendDisc((lp + rp + lc + rc) * 0.25f, CurvedCircleRadius * radius, v, out);
            } else if (!skipsOddPhase(style) || odd) {
                emitTriangle({lp, lc, rp}, {vp, v, vp}, {previous.normal, current.normal, previous.normal}, twoTrack,
                             radius, out);
                emitTriangle({rp, lc, rc}, {vp, v, v}, {previous.normal, current.normal, current.normal}, twoTrack,
                             radius, out);
            }
        }
        previous = current;
    }
}

}  // namespace visual
