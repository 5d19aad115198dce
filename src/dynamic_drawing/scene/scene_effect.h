#pragma once
// The base of the scene's short-lived effects (smoke, electricity). The scene draws every live
// effect once per frame and deletes it after the draw in which it reported itself finished.

#include "util/math/generic_vec.h"

namespace dynamic_drawing {

struct RenderContext;

class SceneEffect {
public:
    virtual ~SceneEffect() = default;
    virtual void draw(RenderContext& context) = 0;

    bool alive = true;
    // World metres, y up.
    Vec3f position{0.0f, 0.0f, 0.0f};
};

}  // namespace dynamic_drawing
