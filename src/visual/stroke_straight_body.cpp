// The body of a straight stroke: segment by segment from the style's own points.

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/lerp.h"
#include "visual/stroke_geometry_detail.h"

namespace visual {

using namespace stroke_geometry_detail;

namespace {

// Samples per segment grow with its length in widths, bounded per segment.
constexpr int MaxWidthsPerSegment = 2000;
constexpr float TrackShift = 0.65f;     // two-track centre lines, in widths from the path
constexpr float TrackWidth = 1.0f / 3;  // two-track half-width, in widths

int segmentSampleCount(float segmentLength, float width, TrailStyle style) {
    if (style == TrailStyle::curly) return 2;
    const float widths = segmentLength / width;
    int count = 4;
    if (std::isfinite(widths)) {
        const int whole = widths >= MaxWidthsPerSegment ? MaxWidthsPerSegment : static_cast<int>(widths);
        count = whole / 3 + 4;
    }
    if (style == TrailStyle::dottedCircle) count = static_cast<int>(static_cast<float>(count) / 1.5f);
    return count;
}

void appendBand(std::span<const Vec2f> samples, float width, float scale, const StrokeStyle& style,
                StrokeGeometry& out) {
    const StrokeTriangles band = buildBand(samples, width, scale, style.stroke().style == TrailStyle::curly);
    appendBandPieces(band.triangles, band.parameters, style, out);
}

}  // namespace

void buildStraightBody(const StrokeBodyRequest& request) {
    const StrokeStyle& style = request.style;
    const StrokeParams& stroke = style.stroke();
    const ArrowheadParams& head = style.arrowhead();
    const std::span<const Vec2f> points = style.points();
    const float w = stroke.width;
    const float radius = w * request.scale;
    if (!(w > 0) || !std::isfinite(w) || !(request.scale > 0) || !std::isfinite(radius)) return;
    if (!std::all_of(points.begin(), points.end(), finitePoint)) return;
    StrokeGeometry& out = request.out;

    std::vector<Vec2f> samples;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (stroke.height == 0) appendDisc(points[k], radius, 1, out);  // round join
        if (k + 1 == points.size()) break;

        const Vec2f a = points[k];
        Vec2f b = points[k + 1];
        const float angle = segmentAngle(a, b);
        out.endAngle = angle;
        const Vec2f direction = directionOf(angle);
        if (k + 2 == points.size() && head.visible && head.inset != 0) b = b - head.inset * direction;
        out.endPoint = b;

        const int count = segmentSampleCount(vec::distance2(a, b), w, stroke.style);
        if (count <= 0) continue;
        samples.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
            samples[i] = lerpVec2(t, a, b);
        }

        switch (stroke.style) {
            case TrailStyle::twoTrack:
            case TrailStyle::twoTrackDotted: {
                const Vec2f shift = TrackShift * w * normalOf(angle);
                for (const Vec2f side : {shift, -shift}) {
                    std::vector<Vec2f> track = samples;
                    for (Vec2f& p : track) p += side;
                    appendBand(track, w * TrackWidth, request.scale, style, out);
                }
                break;
            }
            case TrailStyle::dottedCircle:
                // Discs keep their size in the border pass: the border draws them as the fill does.
                for (int i = 1; i + 1 < count; ++i)
                    appendDisc(samples[i], w, static_cast<float>(i) / static_cast<float>(count), out);
                break;
            case TrailStyle::solid:
            case TrailStyle::dotted:
            case TrailStyle::curly:
            default: appendBand(samples, w, request.scale, style, out); break;
        }
    }
}

}  // namespace visual
