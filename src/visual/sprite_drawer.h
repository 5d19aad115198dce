#pragma once
// Camera-facing textured sprites at scene positions: what a drawing's draw context offers the
// visuals (the point editor's handles, the walls' glow). The drawing scene implements it.

#include "util/math/generic_vec.h"

class Texture;

namespace visual {

class SpriteDrawer {
public:
    virtual ~SpriteDrawer() = default;
    // The texture on unit 0, tinted by the colour, centred on the position, size in scene units.
    virtual void drawSprite(const Texture& texture, Vec4f color, Vec3f position, Vec2f size) = 0;
};

}  // namespace visual
