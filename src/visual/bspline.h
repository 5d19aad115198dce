#pragma once
// A clamped uniform B-spline in the plane, evaluated with de Boor's algorithm in single precision.
// Clamped: the first and last degree + 1 knots repeat, so the curve starts at the first control
// point and ends at the last; the inner knots divide [0, 1] evenly.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"

namespace visual {

class ClampedBSpline {
public:
    // The degree must be below the number of control points (callers check).
    ClampedBSpline(std::span<const Vec2f> controlPoints, int degree);

    // The curve point at u, clamped to [0, 1].
    Vec2f evaluate(float u) const;

private:
    int spanOf(float u) const;

    std::span<const Vec2f> control_;
    int degree_;
    std::vector<float> knots_;
};

}  // namespace visual
