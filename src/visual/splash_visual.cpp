#include "visual/splash_visual.h"

#include <algorithm>

#include "util/json/object.h"
#include "util/json/value.h"
#include "util/math/mat4.h"
#include "util/render/renderer.h"
#include "util/render/state_guard.h"
#include "visual/drawing_shaders.h"

namespace visual {

void SplashSettings::toJson(ojson::Object& json) const {
    json.setDouble("frequency", shortestDouble(frequency.value));
    json.setDouble("ripple_size", shortestDouble(rippleSize.value));
    json.setString("ripple_color", colorText(rippleColor.value));
}

bool SplashSettings::fromJson(const ojson::Object& json) {
    if (const ojson::Number* n = json.tryGetNumber("frequency")) frequency.set(static_cast<float>(n->toDouble()));
    if (const ojson::Number* n = json.tryGetNumber("ripple_size")) rippleSize.set(static_cast<float>(n->toDouble()));
    if (const ojson::String* text = json.tryGetString("ripple_color")) readColorText(text->payload(), rippleColor);
    return true;
}

u32 splashRippleCount(float frequency, float duration) {
    if (!(frequency > 0) || !(duration > 0)) return 0;
    const float period = 1.0f / frequency;
    const float count = duration / period;
    return count >= 1000.0f ? 1000u : static_cast<u32>(count);
}

float splashRipplePhase(u32 i, u32 n, float progress) {
    const float count = static_cast<float>(n);
    return (0.75f * count + 0.25f) * (progress - 0.9f * static_cast<float>(i) / count);
}

SplashRenderer SplashRenderer::fromSettings(const SplashSettings& settings, float duration) {
    SplashRenderer r;
    r.color = settings.rippleColor.value;
    r.rippleSize = settings.rippleSize.value;
    r.rippleCount = splashRippleCount(settings.frequency.value, duration);
    return r;
}

void SplashRenderer::draw(const SplashDrawContext& c) const {
    Renderer& renderer = c.shaders.renderer;
    StateGuard depth = renderer.pushDepthTest(false);
    StateGuard additive = renderer.pushBlendAdditive();
    if (rippleCount == 0) return;
    const float progress = (c.time - c.startTime) / (c.endTime - c.startTime);
    dynamic_drawing::SplashProgram& program = c.shaders.splash3d();
    program.program.use();
    for (u32 i = 0; i < rippleCount; ++i) {
        const float phase = splashRipplePhase(i, rippleCount, progress);
        if (phase < 0 || phase > 1) continue;
        const float s = phase * rippleSize * c.scale;
        Mat4 model = Mat4::identity();
        Mat4::translate(model, c.position);
        Mat4::scale(model, Vec3f{s, s, s});
        Mat4::translate(model, Vec3f{-0.5f, 0, -0.5f});
        program.program.setUniformMat4(model);
        program.program.setUniformFloat(program.cutoff, phase);
        program.program.setUniformVec4(program.color, {color.x, color.y, color.z, 1 - phase});
        c.shaders.groundQuad.draw();
    }
}

}  // namespace visual
