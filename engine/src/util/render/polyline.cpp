#include "util/render/polyline.h"

#include "util/math/stroke_polyline.h"
#include "util/math/vec.h"
#include "util/render/polyline_mesh.h"

namespace {

bool sameColor(Vec4f a, Vec4f b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

constexpr Vec2f UnitSquare[6] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};

}  // namespace

void Polyline::setColor(Vec4f color) {
    if (sameColor(color_, color)) return;
    color_ = color;
    dirty_ = true;
}

void Polyline::setColorRgb(Vec3f color) {
    setColor({color.x, color.y, color.z, 1});
}

void Polyline::setPoints(std::span<const Vec2f> points) {
    points_.assign(points.begin(), points.end());
    dirty_ = true;
}

void Polyline::rebuild() {
    dirty_ = false;
    std::vector<Vec2f> rimPositions;
    std::vector<Vec4f> rimColors;
    buildPolylineRim(points_, transform_, color_, featherWidth_, rimPositions, rimColors);
    const std::vector<Vec4f> fillColors(points_.size(), color_);
    fill_.setData(points_, fillColors);
    outline_.setData(rimPositions, rimColors);
    ++rebuilds_;
}

void Polyline::draw(Renderer& renderer, const Mat4& transform, float featherWidth) {
    if (featherWidth != featherWidth_) {
        featherWidth_ = featherWidth;
        dirty_ = true;
    }
    if (!Mat4::equals(transform, transform_)) {
        transform_ = transform;
        rebuild();
    } else if (dirty_) {
        rebuild();
    }
    fill_.draw(renderer, transform_);
    // The rim's vertices are already transformed.
    if (color_.w == 1.0f) outline_.draw(renderer, Mat4::identityMatrix);
}

LineSegment::LineSegment() {
    setPoints(UnitSquare);
}

void LineSegment::setEnds(Vec2f a, Vec2f b) {
    start_ = a;
    angle_ = vec::angle2(a, b);
    length_ = vec::distance2(a, b);
}

void LineSegment::draw(Renderer& renderer, float featherWidth) {
    Polyline::draw(renderer, Mat4::translateRotateScale(start_, {-length_, thickness_}, {0, 0.5f}, angle_),
                   featherWidth);
}

void SmoothLineStrip::setPoints(std::span<const Vec2f> points) {
    points_.assign(points.begin(), points.end());
    dirty_ = true;
}

void SmoothLineStrip::setWidth(float width) {
    if (width == width_) return;
    width_ = width;
    dirty_ = true;
}

void SmoothLineStrip::draw(Renderer& renderer, const Mat4& transform, float featherWidth) {
    if (points_.size() < 2) return;
    if (dirty_) {
        dirty_ = false;
        polyline_.setPoints(vec::strokePolyline(points_, width_));
    }
    polyline_.draw(renderer, transform, featherWidth);
}

void ClosedStroke::setPoints(std::span<const Vec2f> points) {
    points_.assign(points.begin(), points.end());
    dirty_ = true;
}

void ClosedStroke::setWidth(float width) {
    if (width == width_) return;
    width_ = width;
    dirty_ = true;
}

void ClosedStroke::draw(Renderer& renderer, const Mat4& transform) {
    if (points_.size() < 2 || !(width_ > 0.0f)) return;
    if (dirty_) {
        dirty_ = false;
        shape_.setTriangles(vec::strokeClosedPolyline(points_, width_));
    }
    shape_.drawColored(renderer, transform);
}

void LineStrip::setPoints(std::span<const Vec2f> points) {
    points_.assign(points.begin(), points.end());
    dirty_ = true;
}

void LineStrip::setWidth(float width) {
    if (width == width_) return;
    width_ = width;
    dirty_ = true;
}

void LineStrip::draw(Renderer& renderer, const Mat4& transform) {
    if (points_.size() < 2) return;
    if (dirty_) {
        dirty_ = false;
        shape_.setTriangles(vec::strokePolyline(points_, width_));
    }
    shape_.drawColored(renderer, transform);
}
