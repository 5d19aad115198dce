#pragma once
// A small float canvas for drawing icons in code. Shapes are signed distance functions in pixel
// units (negative inside); a pixel is covered by clamp(0.5 - distance), which anti-aliases every
// edge by one pixel and keeps the geometry exact.

#include <functional>
#include <vector>

#include "icon_table.h"

namespace icons {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }

// Signed distance of a point to a shape, in pixels.
using Sdf = std::function<float(Point)>;
// The colour at a point, for gradients.
using Paint = std::function<Colour(Point)>;

namespace sdf {
Sdf circle(Point centre, float radius);
// A stroke of `width` centred on the circle.
Sdf ring(Point centre, float radius, float width);
// An axis-aligned box with rounded corners.
Sdf box(Point centre, Point halfSize, float radius = 0.0f);
// A segment with round caps of the given half width.
Sdf capsule(Point a, Point b, float halfWidth);
// A closed polygon, either winding.
Sdf polygon(std::vector<Point> points);
// A regular polygon with a corner pointing along `angle` (radians, 0 pointing right).
Sdf regularPolygon(Point centre, float radius, int sides, float angle = 0.0f);
Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
// The half plane where dot(p - origin, normal) <= 0.
Sdf halfPlane(Point origin, Point normal);
}  // namespace sdf

// Coverage per pixel, 0..1, row by row from the top.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0.0f) {}
    float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
    float& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
};

// Straight-alpha RGBA in floats; drawing composites "over" what is there.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Point centre() const { return {width_ * 0.5f, height_ * 0.5f}; }
    float side() const { return static_cast<float>(width_ < height_ ? width_ : height_); }

    void fill(const Sdf& shape, Colour colour);
    void fill(const Sdf& shape, const Paint& paint);
    // The mask's pixel (0, 0) lands on (x, y).
    void fill(const Mask& mask, Colour colour, int x = 0, int y = 0);
    // Copies another canvas in at (x, y), replacing what is there.
    void place(const Canvas& other, int x, int y);

    Colour at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // 8-bit RGBA rows, top row first, rounded.
    std::vector<unsigned char> rgba8() const;

private:
    void blend(int x, int y, Colour colour, float coverage);

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

Colour withAlpha(Colour colour, float alpha);
Colour mix(Colour a, Colour b, float t);

}  // namespace icons
