#include "util/render/soft_edge_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "util/math/vec.h"

namespace {

struct ColoredPoint {
    Vec2f position;
    Vec4f color;
};

class MeshWriter {
public:
    MeshWriter(std::vector<Vec2f>& positions, std::vector<Vec4f>& colors) : positions_(positions), colors_(colors) {}

    void vertex(Vec2f position, Vec4f color) {
        positions_.push_back(position);
        colors_.push_back(color);
    }
    void triangle(const ColoredPoint& a, const ColoredPoint& b, const ColoredPoint& c) {
        vertex(a.position, a.color);
        vertex(b.position, b.color);
        vertex(c.position, c.color);
    }
    // The quad P1 P2 P3 P4 as the triangles (P1, P2, P3) and (P3, P2, P4).
    void quad(const ColoredPoint& p1, const ColoredPoint& p2, const ColoredPoint& p3, const ColoredPoint& p4) {
        triangle(p1, p2, p3);
        triangle(p3, p2, p4);
    }

private:
    std::vector<Vec2f>& positions_;
    std::vector<Vec4f>& colors_;
};

Vec4f transparent(Vec4f color) {
    color.w = 0;
    return color;
}

struct Corner {
    Vec2f centre;
    float fromAngle;
    float toAngle;
};

// Six directions from fromAngle to toAngle, x from the sine and y from the cosine.
std::array<Vec2f, 6> cornerDirections(const Corner& corner) {
    std::array<Vec2f, 6> directions;
    for (int i = 0; i <= 5; ++i) {
        const float angle = std::lerp(corner.fromAngle, corner.toAngle, static_cast<float>(i) / 5.0f);
        directions[i] = {std::sin(angle), std::cos(angle)};
    }
    return directions;
}

}  // namespace

RoundedRectCorners roundedRectCorners(const RoundedRectParams& params) {
    const float half = std::min(params.size.x / 2, params.size.y / 2);
    const float r = std::min(std::max(params.radius - params.feather / 2, 0.0f), half);
    const float k = std::min(r + params.feather / 4, half);
    return {r, k};
}

void buildRoundedRect(const RoundedRectParams& params, Vec4f c, std::vector<Vec2f>& positions,
                      std::vector<Vec4f>& colors) {
    positions.clear();
    colors.clear();
    positions.reserve(RoundedRectVertexCount);
    colors.reserve(RoundedRectVertexCount);
    MeshWriter mesh(positions, colors);

    const float w = params.size.x;
    const float h = params.size.y;
    const float s = params.feather;
    const auto [r, k] = roundedRectCorners(params);
    const Vec4f c0 = transparent(c);

    const float x0 = k - r, x1 = k, x2 = w - k, x3 = w - k + r, xo0 = k - r - s, xo3 = w - k + r + s;
    const float y0 = k - r, y1 = k, y2 = h - k, y3 = h - k + r, yo0 = k - r - s, yo3 = h - k + r + s;

    mesh.quad({{x1, y1}, c}, {{x2, y1}, c}, {{x1, y2}, c}, {{x2, y2}, c});  // centre
    mesh.quad({{x1, y0}, c}, {{x2, y0}, c}, {{x1, y1}, c}, {{x2, y1}, c});  // top core strip
    mesh.quad({{x1, y2}, c}, {{x2, y2}, c}, {{x1, y3}, c}, {{x2, y3}, c});  // bottom core strip
    mesh.quad({{x0, y1}, c}, {{x1, y1}, c}, {{x0, y2}, c}, {{x1, y2}, c});  // left core strip
    mesh.quad({{x2, y1}, c}, {{x3, y1}, c}, {{x2, y2}, c}, {{x3, y2}, c});  // right core strip
    mesh.quad({{x1, yo0}, c0}, {{x2, yo0}, c0}, {{x1, y0}, c}, {{x2, y0}, c});  // top edge
    mesh.quad({{x1, yo3}, c0}, {{x2, yo3}, c0}, {{x1, y3}, c}, {{x2, y3}, c});  // bottom edge
    mesh.quad({{xo0, y1}, c0}, {{x0, y1}, c}, {{xo0, y2}, c0}, {{x0, y2}, c});  // left edge
    mesh.quad({{xo3, y1}, c0}, {{x3, y1}, c}, {{xo3, y2}, c0}, {{x3, y2}, c});  // right edge

    constexpr float pi = std::numbers::pi_v<float>;
    const Corner corners[4] = {
        {{k, k}, pi, 3 * pi / 2},         // TL
        {{w - k, k}, pi / 2, pi},         // TR
        {{k, h - k}, 0, -pi / 2},         // BL
        {{w - k, h - k}, pi / 2, 0},      // BR
    };
    std::array<Vec2f, 6> directions[4];
    for (int corner = 0; corner < 4; ++corner) directions[corner] = cornerDirections(corners[corner]);

    for (int corner = 0; corner < 4; ++corner) {
        const Vec2f centre = corners[corner].centre;
        const auto& d = directions[corner];
        for (int i = 0; i < 5; ++i) mesh.triangle({centre, c}, {centre + r * d[i], c}, {centre + r * d[i + 1], c});
    }
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2f centre = corners[corner].centre;
        const auto& d = directions[corner];
        for (int i = 0; i < 5; ++i) {
            const ColoredPoint p0{centre + r * d[i], c};
            const ColoredPoint p1{centre + r * d[i + 1], c};
            const ColoredPoint q0{centre + (r + s) * d[i], c0};
            const ColoredPoint q1{centre + (r + s) * d[i + 1], c0};
            mesh.triangle(p0, q0, q1);
            mesh.triangle(p0, q1, p1);
        }
    }
}

void appendFeatheredLine(std::span<const Vec2f> points, std::vector<Vec2f>& positions, std::vector<Vec4f>& colors,
                         Vec4f c, float halfWidth) {
    if (points.size() < 2) return;
    MeshWriter mesh(positions, colors);
    const Vec4f c0 = transparent(c);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2f a = points[i];
        const Vec2f b = points[i + 1];
        if (a == b) continue;  // no direction: its normal would not be a number
        const Vec2f d = vec::normalize2(b - a);
        const Vec2f e = Vec2f{-d.y, d.x} * halfWidth;
        // One quad on each side of the segment, opaque on the line.
        mesh.vertex(b - e, c0), mesh.vertex(a, c), mesh.vertex(a - e, c0);
        mesh.vertex(b - e, c0), mesh.vertex(b, c), mesh.vertex(a, c);
        mesh.vertex(a, c), mesh.vertex(b + e, c0), mesh.vertex(a + e, c0);
        mesh.vertex(a, c), mesh.vertex(b, c), mesh.vertex(b + e, c0);
    }
}

void buildFeatheredLine(std::span<const Vec2f> points, std::vector<Vec2f>& positions, std::vector<Vec4f>& colors,
                        Vec4f color, float halfWidth) {
    positions.clear();
    colors.clear();
    if (points.size() >= 2) {
        positions.reserve((points.size() - 1) * 12);
        colors.reserve((points.size() - 1) * 12);
    }
    appendFeatheredLine(points, positions, colors, color, halfWidth);
}
