#pragma once
// The drawing that the base widget does itself (backgrounds and the layout debug view), as
// operations on the surface being painted. The renderer-backed implementation is set on the root
// by the program; a root without one (headless runs) still walks the tree, records every widget's
// position and runs the draw-time work of timers, it just paints nothing.
// Positions and sizes are layout units in the coordinates of the painter's transforms.

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

class Widget;

class DrawBackend {
public:
    virtual ~DrawBackend() = default;

    // A solid rectangle with the current blending.
    virtual void fillRect(Vec4f color, Vec2f position, Vec2f size) = 0;
    // A rectangle with rounded corners (radius in layout units), at the UI scale, no border.
    virtual void fillRoundedRect(Vec4f color, Vec2f position, Vec2f size, float radius) = 0;
    // Blurs what lies behind the rectangle; the owner keys the blur's buffer cache.
    virtual void blurBackground(Vec2f position, Vec2f size, float radius, const Widget& owner) = 0;
    // A rectangle's outline, with additive blending when asked.
    virtual void outlineRect(Vec4f color, Vec2f position, Vec2f size, float thickness, bool additive) = 0;
};

}  // namespace gui
