#include "util/render/polyline_mesh.h"

#include "util/render/soft_edge_mesh.h"

void buildPolylineRim(std::span<const Vec2f> triangles, const Mat4& transform, Vec4f color, float featherWidth,
                      std::vector<Vec2f>& positions, std::vector<Vec4f>& colors) {
    positions.clear();
    colors.clear();
    const std::size_t triangleCount = triangles.size() / 3;
    positions.reserve(triangleCount * 36);
    colors.reserve(triangleCount * 36);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const Vec2f a = Mat4::transformPoint(transform, triangles[3 * t]);
        const Vec2f b = Mat4::transformPoint(transform, triangles[3 * t + 1]);
        const Vec2f c = Mat4::transformPoint(transform, triangles[3 * t + 2]);
        const Vec2f outline[4] = {a, b, c, a};
        appendFeatheredLine(outline, positions, colors, color, featherWidth);
    }
}
