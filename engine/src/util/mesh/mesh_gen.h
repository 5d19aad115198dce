#pragma once
// CPU-built triangle lists for rings, discs, thick lines, outlines, fans and prisms extruded from
// 2-D shapes. Flat Vec2f lists hold three consecutive points per triangle.
//
// Circle points: index j of n is (sin t, cos t) with t = 2 pi j / n, so index 0 is (0, 1) and the
// points run towards +x. The 3-D ground plane is y = 0: a 2-D point (x, y) is lifted to (x, 0, y).

#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/mesh/mesh_types.h"
#include "util/types.h"

namespace mesh {

// A ring between the two radii (either may be the larger), two triangles per segment:
// (B_j, A_j, A_k) and (B_j, A_k, B_k) with k = j + 1 mod n.
std::vector<Triangle2> circleVertices(u16 segments, float radiusA, float radiusB, Vec2f centre);
// A filled disc, one triangle (centre, u_j, u_k) per segment.
std::vector<Triangle2> discVertices(u16 segments, float radius, Vec2f centre);

// Fills buffer with 2n points forming a triangle strip along the line, halfWidth to each side, no
// mitring. The buffer is resized only when the point count changes, so a line redrawn every frame
// reuses its memory. No points clear the buffer.
void thickLineStrip(std::span<const Vec2f> points, std::vector<Vec2f>& buffer, float halfWidth);

// The closed outline of the polygon with octagonal corners: 6n points of bands along the edges
// (the last edge closes the loop), then 24n points of corner fans. Empty for fewer than two points.
std::vector<Vec2f> outlineTriangles(std::span<const Vec2f> points, float width);

// (centre, p[i], p[i + 1 mod n]) for every i.
std::vector<Vec2f> fanTriangles(std::span<const Vec2f> points, Vec2f centre);
// fanTriangles around the mean of the points.
std::vector<Vec2f> centroidFan(std::span<const Vec2f> points);

std::vector<Triangle3> liftTriangles(std::span<const Triangle2> triangles);
std::vector<Vec3f> liftPoints(std::span<const Vec2f> points);

// A prism of the given height over the shape: per triangle its bottom face (y = 0) and top face
// (y = height), both in the input's corner order, then two wall triangles per outline edge (an
// edge used by one triangle only). attributes holds three values per triangle, one per corner;
// triangles without a full set are left out.
std::vector<ExtrudedTriangle> extrude(std::span<const Triangle2> triangles, std::span<const float> attributes,
                                      float height);

}  // namespace mesh
