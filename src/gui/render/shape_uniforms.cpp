#include "gui/render/shape_uniforms.h"

#include <algorithm>

namespace gui {

float effectiveRadius(Vec2f size, float radius) {
    return std::max(0.0f, std::min({radius, size.x / 2.0f, size.y / 2.0f}));
}

RoundedRectUniforms roundedRectUniforms(Vec2f size, float radius, float scale, float borderWidth, Vec4f borderColor) {
    RoundedRectUniforms uniforms;
    uniforms.dimensions = {size.x * scale, size.y * scale};
    uniforms.radius = effectiveRadius(size, radius) * scale;
    uniforms.borderWidth = borderWidth * scale;
    uniforms.borderColor = borderColor;
    return uniforms;
}

float progressBarRadius(Vec2f size) { return effectiveRadius(size, 32.0f); }

}  // namespace gui
