#pragma once
// Small drawable 2-D shapes: Shape (points in one colour, the renderer's colorProgram) and
// MulticolorShape (a colour per vertex, the renderer's multicolorProgram). They draw in the space
// of the renderer's current transform multiplied by the transform they are given.

#include <span>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/vertex_array.h"

class Renderer;

class Shape {
public:
    Shape() = default;
    ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    void setPositions(std::span<const Vec2f> points);
    // Three points per triangle.
    void setTriangles(std::span<const Vec2f> trianglePoints);
    void setColor(Vec4f color) { color_ = color; }
    void setColorRgb(Vec3f color) { color_ = {color.x, color.y, color.z, 1}; }
    Vec4f color() const { return color_; }
    u32 vertexCount() const { return positions_.vertexCount(); }

    void drawColored(Renderer& renderer, const Mat4& transform);
    void drawColoredStrip(Renderer& renderer, const Mat4& transform);
    void drawColoredFan(Renderer& renderer, const Mat4& transform);
    void drawColoredLines(Renderer& renderer, const Mat4& transform);
    void drawColoredPoints(Renderer& renderer, const Mat4& transform);

private:
    void drawMode(Renderer& renderer, const Mat4& transform, u32 mode);

    VertexArray array_;
    VertexBuffer positions_;
    Vec4f color_{};
};

class MulticolorShape {
public:
    MulticolorShape() = default;
    ~MulticolorShape();
    MulticolorShape(const MulticolorShape&) = delete;
    MulticolorShape& operator=(const MulticolorShape&) = delete;

    // count positions and count colours (the shorter span decides the count).
    void setData(std::span<const Vec2f> positions, std::span<const Vec4f> colors);
    u32 vertexCount() const { return positions_.vertexCount(); }

    void draw(Renderer& renderer, const Mat4& transform);
    void drawStrip(Renderer& renderer, const Mat4& transform);

private:
    void drawMode(Renderer& renderer, const Mat4& transform, u32 mode);

    VertexArray array_;
    VertexBuffer positions_;
    VertexBuffer colors_;
};
