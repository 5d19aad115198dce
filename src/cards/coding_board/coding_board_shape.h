#pragma once
// The outline of a coding board button by its shape: a unit polygon scaled into the button's
// box, filled as a triangle fan about its centroid and stroked as a closed outline with round
// joins; and the shape's bounds, against which the button's counter is placed.

#include <vector>

#include "util/math/generic_vec.h"
#include "util/render/polyline.h"
#include "util/render/shape.h"
#include "util/types.h"

class Renderer;

struct CodingBoardShapeParams {
    // CodingBoardShape: 0 none, 1 rectangle, 2 circle, 3 trapezoid, 4 pentagon, 5 hexagon, 6 shirt.
    i32 shape = 1;
    Vec2f position{};
    Vec2f size{};
    float borderThickness = 0;
    Vec3f borderColor{};
    Vec3f fillColor{1, 1, 1};
};

struct CodingBoardShapeBounds {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// The shape's outline centred on (0, 0), y downwards, scaled by codingBoardOutlineScale; empty
// for shape 0. Values above 6 (and below 0) are drawn as rectangles.
std::vector<Vec2f> codingBoardOutline(i32 shape, Vec2f size, float borderThickness);
// (sx, sy): how the unit outline is stretched into a box of that size with that border.
Vec2f codingBoardOutlineScale(i32 shape, Vec2f size, float borderThickness);
CodingBoardShapeBounds codingBoardShapeBounds(const CodingBoardShapeParams& params);

// The cached fill and border of one button, rebuilt only when shape, size or border thickness
// change. Both are solid triangles: a fan has inner edges that a per-triangle rim would show.
class CodingBoardShapeMesh {
public:
    // Rebuilds the geometry when the cache key differs; true when it did.
    bool update(const CodingBoardShapeParams& params);
    // Fill, then border (when the thickness is above 0), centred on the box.
    void draw(Renderer& renderer, const CodingBoardShapeParams& params);

    const std::vector<Vec2f>& fillTriangles() const { return fillTriangles_; }
    const ClosedStroke& border() const { return border_; }

private:
    Shape fill_;
    ClosedStroke border_;
    std::vector<Vec2f> fillTriangles_;
    i32 shape_ = 0;
    bool valid_ = false;
    bool fillUploaded_ = false;
    float width_ = 0;
    float height_ = 0;
    float thickness_ = 0;
};
