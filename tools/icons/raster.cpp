#include "raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace icons {

namespace {

float length(Point p) { return std::hypot(p.x, p.y); }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

}  // namespace

namespace sdf {

Sdf circle(Point centre, float radius) {
    return [=](Point p) { return length(p - centre) - radius; };
}

Sdf ring(Point centre, float radius, float width) {
    return [=](Point p) { return std::abs(length(p - centre) - radius) - width * 0.5f; };
}

Sdf box(Point centre, Point halfSize, float radius) {
    return [=](Point p) {
        const Point d{std::abs(p.x - centre.x) - halfSize.x + radius, std::abs(p.y - centre.y) - halfSize.y + radius};
        const Point outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}

Sdf capsule(Point a, Point b, float halfWidth) {
    return [=](Point p) {
        const Point pa = p - a;
        const Point ba = b - a;
        const float along = dot(ba, ba) > 0.0f ? std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f) : 0.0f;
        return length(pa - ba * along) - halfWidth;
    };
}

Sdf polygon(std::vector<Point> points) {
    // Distance to the nearest edge, negative where the crossing count is odd.
    return [points = std::move(points)](Point p) {
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point a = points[j];
            const Point b = points[i];
            const Point e = b - a;
            const Point w = p - a;
            const float t = dot(e, e) > 0.0f ? std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f) : 0.0f;
            best = std::min(best, length(w - e * t));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Sdf regularPolygon(Point centre, float radius, int sides, float angle) {
    std::vector<Point> corners;
    for (int i = 0; i < sides; ++i) {
        const float a = angle + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        corners.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return polygon(std::move(corners));
}

Sdf unite(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Point p) { return std::min(a(p), b(p)); };
}

Sdf intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Point p) { return std::max(a(p), b(p)); };
}

Sdf subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Point p) { return std::max(a(p), -b(p)); };
}

Sdf halfPlane(Point origin, Point normal) {
    const float n = length(normal);
    return [=](Point p) { return dot(p - origin, normal) / n; };
}

}  // namespace sdf

Colour withAlpha(Colour colour, float alpha) {
    colour.a = alpha;
    return colour;
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, Colour{0, 0, 0, 0}) {}

void Canvas::blend(int x, int y, Colour colour, float coverage) {
    const float a = colour.a * coverage;
    if (a <= 0.0f) return;
    Colour& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const float outA = a + dst.a * (1.0f - a);
    if (outA <= 0.0f) return;
    auto channel = [&](float src, float old) { return (src * a + old * dst.a * (1.0f - a)) / outA; };
    dst = {channel(colour.r, dst.r), channel(colour.g, dst.g), channel(colour.b, dst.b), outA};
}

void Canvas::fill(const Sdf& shape, Colour colour) {
    fill(shape, [colour](Point) { return colour; });
}

void Canvas::fill(const Sdf& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Point p{x + 0.5f, y + 0.5f};
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage > 0.0f) blend(x, y, paint(p), coverage);
        }
    }
}

void Canvas::fill(const Mask& mask, Colour colour, int atX, int atY) {
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const int tx = atX + x;
            const int ty = atY + y;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            blend(tx, ty, colour, mask.at(x, y));
        }
    }
}

void Canvas::place(const Canvas& other, int atX, int atY) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            const int tx = atX + x;
            const int ty = atY + y;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            pixels_[static_cast<std::size_t>(ty) * width_ + tx] = other.at(x, y);
        }
    }
}

std::vector<unsigned char> Canvas::rgba8() const {
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Transparent pixels take the colour of the nearest visible one (breadth first), so that
    // linear filtering of the straight-alpha texture blends edges towards the icon's own colour
    // instead of black.
    std::vector<Colour> colours = pixels_;
    std::vector<char> known(colours.size(), 0);
    std::vector<std::size_t> queue;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (byte(colours[i].a) > 0) {
            known[i] = 1;
            queue.push_back(i);
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t i = queue[head];
        const int x = static_cast<int>(i % width_);
        const int y = static_cast<int>(i / width_);
        const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= width_ || n[1] >= height_) continue;
            const std::size_t j = static_cast<std::size_t>(n[1]) * width_ + n[0];
            if (known[j]) continue;
            known[j] = 1;
            colours[j] = withAlpha(colours[i], 0.0f);
            queue.push_back(j);
        }
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(colours.size() * 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Colour& c = colours[i];
        if (!known[i]) {
            bytes.insert(bytes.end(), {0, 0, 0, 0});  // nothing visible at all
            continue;
        }
        bytes.insert(bytes.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
    return bytes;
}

}  // namespace icons
