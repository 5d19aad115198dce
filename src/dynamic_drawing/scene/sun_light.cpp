#include "dynamic_drawing/scene/sun_light.h"

#include <algorithm>
#include <cmath>

namespace dynamic_drawing {

Vec3f sunDirection(float elevation, float angle) {
    const float s = std::min(std::sin(elevation), 0.999f);
    const Vec3f v{std::sin(angle) * (1.0f - s), -s, std::cos(angle) * (1.0f - s)};
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

float shadowDepthHalfRange(float elevation) {
    return ((1.0f - std::min(std::sin(elevation), 0.9999f)) * 300.0f + 50.0f) * 0.5f;
}

float shadowHalfWidth(Vec2f extent) { return std::max(extent.x, extent.y) * 0.95f; }

Mat4 sunLightMatrix(Vec2f centre, Vec2f extent, float elevation, float angle) {
    const float h = shadowDepthHalfRange(elevation);
    const float d = shadowHalfWidth(extent);
    const Mat4 projection = Mat4::ortho(-d, d, -d, d, -h, h);
    const Vec3f direction = sunDirection(elevation, angle);
    const Vec3f target{centre.x, 0.0f, centre.y};
    // The map looks along the light's travel from the sun's side, so what lies higher toward
    // the sun is nearer and shadows what lies below it.
    const Vec3f eye{target.x - direction.x, target.y - direction.y, target.z - direction.z};
    return Mat4::multiply(projection, Mat4::lookAt(eye, target, {0.0f, 1.0f, 0.0f}));
}

}  // namespace dynamic_drawing
