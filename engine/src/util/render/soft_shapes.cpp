#include "util/render/soft_shapes.h"

#include <type_traits>

#include "util/render/soft_edge_mesh.h"

namespace {

// Exact comparison, component by component: a NaN never compares equal, so it always rebuilds.
bool same(Vec2f a, Vec2f b) { return a.x == b.x && a.y == b.y; }
bool same(Vec4f a, Vec4f b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

template <class T>
void assign(T& field, T value, bool& dirty) {
    if constexpr (std::is_same_v<T, float>) {
        if (field == value) return;
    } else {
        if (same(field, value)) return;
    }
    field = value;
    dirty = true;
}

}  // namespace

void Geometry::setSize(Vec2f size) { assign(size_, size, dirty_); }
void Geometry::setColor(Vec4f color) { assign(color_, color, dirty_); }
void Geometry::setFeather(float feather) { assign(feather_, feather, dirty_); }
void Geometry::setRadius(float radius) { assign(radius_, radius, dirty_); }

void Geometry::rebuild() {
    std::vector<Vec2f> positions;
    std::vector<Vec4f> colors;
    buildRoundedRect({size_, feather_, radius_}, color_, positions, colors);
    mesh_.setData(positions, colors);
    ++rebuilds_;
}

void Geometry::draw(Renderer& renderer, const Mat4& transform) {
    if (dirty_) {
        rebuild();
        dirty_ = false;
    }
    mesh_.draw(renderer, transform);
}

void FeatheredLine::setColor(Vec4f color) { assign(color_, color, dirty_); }
void FeatheredLine::setColorRgb(Vec3f color) { assign(color_, Vec4f{color.x, color.y, color.z, 1}, dirty_); }

void FeatheredLine::setPoints(std::span<const Vec2f> points) {
    points_.assign(points.begin(), points.end());
    dirty_ = true;
}

void FeatheredLine::draw(Renderer& renderer, const Mat4& transform, float halfWidth) {
    if (halfWidth != halfWidth_) {
        halfWidth_ = halfWidth;
        dirty_ = true;
    }
    if (dirty_) {
        dirty_ = false;
        std::vector<Vec2f> positions;
        std::vector<Vec4f> colors;
        buildFeatheredLine(points_, positions, colors, color_, halfWidth_);
        mesh_.setData(positions, colors);
        ++rebuilds_;
    }
    mesh_.draw(renderer, transform);
}
