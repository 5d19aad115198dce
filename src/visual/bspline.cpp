#include "visual/bspline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace visual {

ClampedBSpline::ClampedBSpline(std::span<const Vec2f> controlPoints, int degree)
    : control_(controlPoints), degree_(degree) {
    const int n = static_cast<int>(control_.size());
    const int inner = n - degree_;  // number of knot intervals of the domain
    knots_.resize(static_cast<std::size_t>(n + degree_ + 1));
    for (int i = 0; i <= degree_; ++i) knots_[i] = 0;
    for (int j = 1; j < inner; ++j) knots_[degree_ + j] = static_cast<float>(j) / static_cast<float>(inner);
    for (int i = n; i <= n + degree_; ++i) knots_[i] = 1;
}

// The knot interval [knots[k], knots[k + 1]) holding u, k in [degree, n − 1]; u = 1 uses the last.
int ClampedBSpline::spanOf(float u) const {
    const int n = static_cast<int>(control_.size());
    const int inner = n - degree_;
    int k = degree_ + std::min(static_cast<int>(u * static_cast<float>(inner)), inner - 1);
    while (k > degree_ && u < knots_[k]) --k;
    while (k < n - 1 && u >= knots_[k + 1]) ++k;
    return k;
}

Vec2f ClampedBSpline::evaluate(float u) const {
    u = std::isnan(u) ? 0.0f : std::clamp(u, 0.0f, 1.0f);
    const int k = spanOf(u);
    // De Boor: blend the degree + 1 control points of the span level by level.
    std::array<Vec2f, 4> d{};
    std::vector<Vec2f> wide;
    Vec2f* work = d.data();
    if (degree_ + 1 > static_cast<int>(d.size())) {
        wide.resize(static_cast<std::size_t>(degree_ + 1));
        work = wide.data();
    }
    for (int j = 0; j <= degree_; ++j) work[j] = control_[j + k - degree_];
    for (int r = 1; r <= degree_; ++r) {
        for (int j = degree_; j >= r; --j) {
            const float left = knots_[j + k - degree_];
            const float right = knots_[j + 1 + k - r];
            const float alpha = right > left ? (u - left) / (right - left) : 0.0f;
            work[j] = (1 - alpha) * work[j - 1] + alpha * work[j];
        }
    }
    return work[degree_];
}

}  // namespace visual
