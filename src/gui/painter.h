#pragma once
// The drawing context handed down the widget tree during one draw pass: a fixed stack of absolute
// offsets (at most 63 nested pushes), the frame's tick progress and the size of the surface being
// painted. Pushing a widget records its absolute position as the widget's cachedPosition, which
// hit tests between frames rely on. Never allocates.

#include <array>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

class Widget;

class Painter {
public:
    static constexpr u32 MaxDepth = 63;

    Painter() = default;

    // Opens an entry at the widget's absolute corner (its drawOffset + position + the current
    // offset) and stores it as the widget's cachedPosition. Raises "transform stack overflow"
    // on the 64th nested push, changing nothing.
    void pushTransform(Widget& widget);
    // Raises "transform stack underflow" when only the base entry is left.
    void popTransform();

    Vec2f currentTransform() const { return offsets_[top_]; }
    Vec2f parentTransform() const { return top_ == 0 ? Vec2f{} : offsets_[top_ - 1]; }
    u32 depth() const { return top_; }

    // 0..1: how far this frame lies between the last tick and the next one.
    float tickProgress = 0.0f;
    // The painted surface in layout units; (0, 0) when the creator does not know it.
    Vec2f viewportSize{};

private:
    u32 top_ = 0;
    std::array<Vec2f, MaxDepth + 1> offsets_{};
};

}  // namespace gui
