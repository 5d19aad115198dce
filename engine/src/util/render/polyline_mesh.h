#pragma once
// CPU builder of a filled triangle list's antialiased rim. No GL here.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"

// For every whole triangle of the list (a trailing incomplete one is ignored) transforms its
// corners and appends the feathered line through corner 0, 1, 2 and back to 0 (36 vertices). The
// rim is built in the transform's output space so that its width is in output units.
void buildPolylineRim(std::span<const Vec2f> triangles, const Mat4& transform, Vec4f color, float featherWidth,
                      std::vector<Vec2f>& positions, std::vector<Vec4f>& colors);
