#include "dynamic_drawing/scene/scene_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/objects/render_context.h"
#include "dynamic_drawing/scene/billboard.h"
#include "dynamic_drawing/scene/scene.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "visual/asset_manager.h"
#include "visual/drawing_programs.h"
#include "visual/drawing_shaders.h"

namespace dynamic_drawing {

namespace {

// A float in 0 to 1 from the process-wide generator.
float random01() { return static_cast<float>(std::rand()) * 4.656612873e-10f; }

}  // namespace

SmokePuffEffect::SmokePuffEffect(Vec3f at) {
    position = at;
    additive = std::rand() % 10 == 0;
    const float speed = random01() * 0.12f + 0.05f;
    const float vx = 2.0f * (random01() - 0.5f);
    const float vy = 2.0f * (random01() - 0.5f);
    const float angle = std::atan2(-vy, -vx);
    velocity = {speed * std::sin(angle), 0.0f, speed * std::cos(angle)};
    decayVariance = random01();
}

void SmokePuffEffect::draw(RenderContext& context) {
    const float dt = context.frameStep;
    StateGuard blend = additive ? context.renderer.pushBlendAdditive() : context.renderer.pushBlendAlpha();
    StateGuard depth = context.renderer.pushDepthTest(false);
    position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
    velocity = {velocity.x * (1.0f - dt), velocity.y * (1.0f - dt), velocity.z * (1.0f - dt)};
    life *= 1.0f - (3.5f - 2.0f * decayVariance) * dt;
    if (Shared<Texture> smoke = context.assets.smokeTexture()) {
        const float aspect = smoke->height() > 0 ? float(smoke->width()) / float(smoke->height()) : 1.0f;
        const float s = 1.5f - 1.5f * life;
        drawBillboard(context, *smoke, {1, 1, 1, std::min(life, 0.06f)}, position, {s * aspect, s});
    }
    if (life < 0.005f) alive = false;
}

ElectricityEffect::ElectricityEffect(Vec3f at) {
    position = at;
    Vec3f control[5];
    control[0] = {0, 0, 0};
    for (int i = 1; i < 5; ++i) {
        const float dx = random01() - 0.5f;
        const float dy = random01() - 0.5f;
        const float dz = random01() - 0.5f;
        control[i] = {control[i - 1].x + dx, std::max(0.0f, control[i - 1].y + dy), control[i - 1].z + dz};
    }
    points.reserve(kPointCount);
    for (int segment = 0; segment < 4; ++segment) {
        const Vec3f a = control[segment], b = control[segment + 1];
        for (int i = 0; i < 12; ++i) {
            const float t = static_cast<float>(i) / 12.0f;
            points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
        }
    }
}

void ElectricityEffect::draw(RenderContext& context) {
    life -= 2.0f * context.frameStep;
    StateGuard blend = context.renderer.pushBlendAdditive();
    StateGuard depth = context.renderer.pushDepthTest(false);
    if (Shared<Texture> shine = context.assets.shineTexture()) {
        auto at = [this](const Vec3f& offset) {
            return Vec3f{position.x + offset.x, position.y + offset.y, position.z + offset.z};
        };
        for (std::size_t i = 0; i < points.size(); i += 5)
            drawBillboard(context, *shine, {0, 0.4f, 1, life}, at(points[i]), {0.8f, 0.8f});
        for (const Vec3f& point : points) drawBillboard(context, *shine, {1, 1, 1, life}, at(point), {0.15f, 0.15f});
    }
    if (life < 0.0f) alive = false;
}

SmokeCylinderEffect::SmokeCylinderEffect(const Shared<Object>& object, Vec3f at, float duration)
    : duration(duration), followed(object) {
    position = at;
}

void SmokeCylinderEffect::draw(RenderContext& context) {
    const float dt = context.frameStep;
    progress = std::min(1.0f, progress + dt / duration);
    if (Shared<Object> object = followed.lock(); object && object->capabilities().world_position) {
        const Vec3f at = object->position();
        position.x = at.x;
        position.z = at.z;
    }
    if (progress >= 1.0f) {
        if (!burst) {
            burst = true;
            for (int i = 0; i < kBurstPuffs; ++i) context.scene.spawnSmokePuff(position);
        }
        fade += dt / (1.6f * duration);
        if (fade >= 1.0f) alive = false;
    }
    const float h = (1.0f - progress) * kFallHeight;
    StateGuard depth = context.renderer.pushDepthTest(false);
    StateGuard blend = context.renderer.pushBlendAdditive();
    const float f = std::min(fade, 1.0f);
    const float outQuint = 1.0f - std::pow(1.0f - f, 5.0f);
    Mat4 model = Mat4::identity();
    Mat4::translate(model, Vec3f{position.x, position.y + h, position.z});
    Mat4::scale(model, Vec3f{5.0f * fade + 0.25f, 3.0f * (1.0f - outQuint), 5.0f * fade + 0.25f});
    ColorProgram& program = context.shaders.colored3d();
    program.program.use();
    program.program.setUniformMat4(model);
    program.program.setUniformVec4(program.color, {1, 1, 1, 0.3f});
    context.shaders.smokeModel().draw();
}

}  // namespace dynamic_drawing
