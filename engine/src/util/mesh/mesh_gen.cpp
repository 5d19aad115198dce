#include "util/mesh/mesh_gen.h"

#include <algorithm>
#include <cmath>

#include "util/math/vec.h"
#include "util/mesh/edge_counter.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi / 2.0f;

Vec2f unitCirclePoint(u32 index, u32 count) {
    const float turn = static_cast<float>(index) / static_cast<float>(count);
    return vec::sinCos(turn * kPi * 2.0f);
}

std::vector<Vec2f> unitCirclePoints(u32 count) {
    std::vector<Vec2f> points(count);
    for (u32 j = 0; j < count; ++j) points[j] = unitCirclePoint(j, count);
    return points;
}

// The octagon that rounds the corners of an outline: a fan of 24 points around the origin.
const std::vector<Vec2f>& unitOctagonFan() {
    static const std::vector<Vec2f> fan = [] {
        const std::vector<Vec2f> corners = unitCirclePoints(8);
        return mesh::fanTriangles(corners, Vec2f{});
    }();
    return fan;
}

}  // namespace

namespace mesh {

std::vector<Triangle2> circleVertices(u16 segments, float radiusA, float radiusB, Vec2f centre) {
    const u32 n = segments;
    const std::vector<Vec2f> unit = unitCirclePoints(n);
    std::vector<Triangle2> triangles;
    triangles.reserve(2 * n);
    for (u32 j = 0; j < n; ++j) {
        const u32 k = (j + 1) % n;
        const Vec2f aj = centre + radiusA * unit[j];
        const Vec2f ak = centre + radiusA * unit[k];
        const Vec2f bj = centre + radiusB * unit[j];
        const Vec2f bk = centre + radiusB * unit[k];
        triangles.push_back({bj, aj, ak});
        triangles.push_back({bj, ak, bk});
    }
    return triangles;
}

std::vector<Triangle2> discVertices(u16 segments, float radius, Vec2f centre) {
    const u32 n = segments;
    const std::vector<Vec2f> unit = unitCirclePoints(n);
    std::vector<Triangle2> triangles;
    triangles.reserve(n);
    for (u32 j = 0; j < n; ++j) {
        triangles.push_back({centre, centre + radius * unit[j], centre + radius * unit[(j + 1) % n]});
    }
    return triangles;
}

void thickLineStrip(std::span<const Vec2f> points, std::vector<Vec2f>& buffer, float halfWidth) {
    const std::size_t n = points.size();
    if (buffer.size() != 2 * n) buffer.resize(2 * n);
    if (n < 2) return;

    // Offsets to the right and left of the segment direction phi: (sin phi, -cos phi) and
    // (-sin phi, cos phi), formed as the sine/cosine pairs of pi - phi and -phi.
    const auto writePair = [&](std::size_t at, Vec2f p, float phi) {
        const float quarterTurnBack = kHalfPi - phi;
        buffer[at] = p + halfWidth * vec::sinCos(kHalfPi + quarterTurnBack);
        buffer[at + 1] = p + halfWidth * vec::sinCos(quarterTurnBack - kHalfPi);
    };
    float phi = 0;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        phi = vec::angle2(points[j + 1], points[j]);
        writePair(2 * j, points[j], phi);
    }
    writePair(2 * n - 2, points[n - 1], phi);
}

std::vector<Vec2f> outlineTriangles(std::span<const Vec2f> points, float width) {
    const std::size_t n = points.size();
    if (n <= 1) return {};
    const float h = width / 2.0f;
    const std::vector<Vec2f>& octagon = unitOctagonFan();

    std::vector<Vec2f> result;
    result.reserve(6 * n + octagon.size() * n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2f p = points[i];
        const Vec2f q = points[(i + 1) % n];
        const float phi = vec::angle2(q, p);
        const Vec2f o = h * Vec2f{-std::sin(phi), std::cos(phi)};
        result.insert(result.end(), {p + o, q + o, q - o, p + o, q - o, p - o});
    }
    for (const Vec2f& p : points) {
        for (const Vec2f& corner : octagon) result.push_back(p + h * corner);
    }
    return result;
}

std::vector<Vec2f> fanTriangles(std::span<const Vec2f> points, Vec2f centre) {
    const std::size_t n = points.size();
    std::vector<Vec2f> result;
    result.reserve(3 * n);
    for (std::size_t i = 0; i < n; ++i) result.insert(result.end(), {centre, points[i], points[(i + 1) % n]});
    return result;
}

std::vector<Vec2f> centroidFan(std::span<const Vec2f> points) {
    if (points.empty()) return {};
    Vec2f sum;
    for (const Vec2f& p : points) sum += p;
    return fanTriangles(points, sum / static_cast<float>(points.size()));
}

namespace {

Vec3f lift(Vec2f p, float height = 0.0f) {
    return {p.x, height, p.y};
}

}  // namespace

std::vector<Triangle3> liftTriangles(std::span<const Triangle2> triangles) {
    std::vector<Triangle3> result;
    result.reserve(triangles.size());
    for (const Triangle2& t : triangles) result.push_back({lift(t.a), lift(t.b), lift(t.c)});
    return result;
}

std::vector<Vec3f> liftPoints(std::span<const Vec2f> points) {
    std::vector<Vec3f> result;
    result.reserve(points.size());
    for (const Vec2f& p : points) result.push_back(lift(p));
    return result;
}

std::vector<ExtrudedTriangle> extrude(std::span<const Triangle2> triangles, std::span<const float> attributes,
                                      float height) {
    const std::size_t count = std::min(triangles.size(), attributes.size() / 3);

    EdgeCounter edges;
    for (std::size_t i = 0; i < count; ++i) {
        const Triangle2& t = triangles[i];
        const float* a = &attributes[3 * i];
        edges.add(t.a, t.b, a[0], a[1]);
        edges.add(t.b, t.c, a[1], a[2]);
        edges.add(t.c, t.a, a[2], a[0]);
    }

    std::vector<ExtrudedTriangle> result;
    result.reserve(2 * count + 2 * edges.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Triangle2& t = triangles[i];
        const float* a = &attributes[3 * i];
        result.push_back({{lift(t.a), lift(t.b), lift(t.c)}, {a[0], a[1], a[2]}});
        result.push_back({{lift(t.a, height), lift(t.b, height), lift(t.c, height)}, {a[0], a[1], a[2]}});
    }
    for (const EdgeCounter::Entry& entry : edges.entries()) {
        if (entry.count != 1) continue;
        const Vec2f a = entry.edge.a;
        const Vec2f b = entry.edge.b;
        const float e0 = entry.attributeA;
        const float e1 = entry.attributeB;
        result.push_back({{lift(a), lift(b), lift(a, height)}, {e0, e1, e0}});
        result.push_back({{lift(a, height), lift(b), lift(b, height)}, {e0, e1, e1}});
    }
    return result;
}

}  // namespace mesh
