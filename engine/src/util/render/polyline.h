#pragma once
// Filled 2-D shapes and thick lines. Polyline fills a triangle list with one colour and gives it
// an antialiased rim built after the transform, so the rim's width is in output units; the rim is
// drawn only for opaque colours. LineSegment draws one thick segment with it; SmoothLineStrip and
// LineStrip stroke a line through points, with and without the rim.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/shape.h"

class Renderer;

class Polyline {
public:
    void setColor(Vec4f color);
    void setColorRgb(Vec3f color);
    Vec4f color() const { return color_; }
    // The triangle list: three points per triangle.
    void setPoints(std::span<const Vec2f> points);
    void setTriangles(std::span<const Vec2f> trianglePoints) { setPoints(trianglePoints); }
    bool hasPoints() const { return !points_.empty(); }
    // Rebuilds when the transform (bit for bit), the feather width or anything set has changed.
    void draw(Renderer& renderer, const Mat4& transform, float featherWidth);
    u32 rebuildCount() const { return rebuilds_; }

private:
    void rebuild();

    Vec4f color_{};
    Mat4 transform_ = Mat4::identityMatrix;
    float featherWidth_ = 0;
    bool dirty_ = true;
    MulticolorShape fill_;
    MulticolorShape outline_;
    std::vector<Vec2f> points_;
    u32 rebuilds_ = 0;
};

class LineSegment : public Polyline {
public:
    // The unit square as two triangles.
    LineSegment();
    void setEnds(Vec2f a, Vec2f b);
    void setThickness(float thickness) { thickness_ = thickness; }
    // The rectangle from a to b, thickness wide, centred on the segment.
    void draw(Renderer& renderer, float featherWidth);

private:
    Vec2f start_{};
    float angle_ = 0;
    float length_ = 0;
    float thickness_ = 0;
};

class SmoothLineStrip {
public:
    void setColor(Vec4f color) { polyline_.setColor(color); }
    void setColorRgb(Vec3f color) { polyline_.setColorRgb(color); }
    void setPoints(std::span<const Vec2f> points);
    void setWidth(float width);
    // Nothing with fewer than two points.
    void draw(Renderer& renderer, const Mat4& transform, float featherWidth);

private:
    bool dirty_ = true;
    float width_ = 0;
    Polyline polyline_;
    std::vector<Vec2f> points_;
};

// The stroke of a closed outline with round joins (vec::strokeClosedPolyline), drawn as solid
// triangles with the renderer's colorProgram (its overlapping joins would show the seams of a
// per-triangle rim); the triangles are rebuilt only when the points or the width change.
class ClosedStroke {
public:
    void setColor(Vec4f color) { shape_.setColor(color); }
    void setColorRgb(Vec3f color) { shape_.setColorRgb(color); }
    void setPoints(std::span<const Vec2f> points);
    void setWidth(float width);
    float width() const { return width_; }
    const std::vector<Vec2f>& points() const { return points_; }
    // Nothing with fewer than two points or without width.
    void draw(Renderer& renderer, const Mat4& transform);

private:
    bool dirty_ = true;
    float width_ = 0;
    Shape shape_;
    std::vector<Vec2f> points_;
};

class LineStrip {
public:
    void setColor(Vec4f color) { shape_.setColor(color); }
    void setColorRgb(Vec3f color) { shape_.setColorRgb(color); }
    void setPoints(std::span<const Vec2f> points);
    void setWidth(float width);
    // Solid triangles with the renderer's colorProgram; nothing with fewer than two points.
    void draw(Renderer& renderer, const Mat4& transform);

private:
    bool dirty_ = true;
    float width_ = 0;
    Shape shape_;
    std::vector<Vec2f> points_;
};
