#pragma once
// Tessellation of a stroke style into flat triangles: the body in its trail style, round joins and
// the arrowhead. Every vertex carries the stroke parameter, which the renderer hands to the shader
// for the 3D arc: along a curved stroke it runs from 0 at the start through the head's base (F) to 1
// at the tip; along a straight stroke it runs from 0 to 1 over each band piece, the head from F to 1.
//
// Geometry conventions, in the units of the style's points: a segment from a to b has direction
// d = (b − a) / |b − a| and normal n = d turned by +90°. Directions are kept as the angle
// G = π/2 − atan2(a.y − b.y, a.x − b.x), so (sin G, cos G) = −d, (sin(G + π/2), cos(G + π/2)) = n and
// (sin(G + π), cos(G + π)) = d.
//
// Bad input (fewer than two points, NaN or infinite points, a width that is not above 0, a scale
// that is not above 0) gives empty geometry.

#include <array>
#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "visual/path_smoothing.h"
#include "visual/stroke_style.h"

namespace visual {

using StrokeTriangle = std::array<Vec2f, 3>;
// The stroke parameter of each vertex of a triangle, in vertex order.
using StrokeTriangleParameters = std::array<float, 3>;

struct StrokeTriangles {
    std::vector<StrokeTriangle> triangles;
    std::vector<StrokeTriangleParameters> parameters;  // as many as triangles
};

struct StrokeGeometry {
    float endAngle = 0;  // the angle G of the last direction computed
    Vec2f endPoint;      // where the body ends: the base point of the arrowhead
    std::vector<StrokeTriangle> triangles;
    std::vector<StrokeTriangleParameters> parameters;  // as many as triangles
};

struct StrokeBodyRequest {
    const StrokeStyle& style;
    // F: the stroke parameter where the head begins; 1 without a head.
    float headStart = 1;
    // E: 1 for the fill, 1 + border width for the border, which widens the band.
    float scale = 1;
    StrokeGeometry& out;
};

// Smoothing, body and head, in this order. A curved stroke whose smoothed path is empty gets no
// head either: nothing is drawn.
StrokeGeometry buildStrokeGeometry(const StrokeStyle& style, float scale);
// The body of a straight stroke, segment by segment, with a round join at every point when the
// height is 0.
void buildStraightBody(const StrokeBodyRequest& request);
// The body of a curved stroke along its smoothed path.
void buildCurvedBody(const SmoothedPath& path, const StrokeBodyRequest& request);
// Quads along a polyline of samples, half-width width × scale, the parameter running 0 to 1 over
// each pair of samples; curly bands wave sideways along a sine in 128 pieces per pair.
StrokeTriangles buildBand(std::span<const Vec2f> samples, float width, float scale, bool curly);
// Appends the triangles two at a time (one quad); the dotted styles keep only the even quads.
void appendBandPieces(std::span<const StrokeTriangle> triangles, std::span<const StrokeTriangleParameters> parameters,
                      const StrokeStyle& style, StrokeGeometry& out);

}  // namespace visual
