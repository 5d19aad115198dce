#include "visual/ring_renderer.h"

#include <algorithm>
#include <cmath>

#include "util/image/load.h"
#include "util/math/vec.h"
#include "util/render/renderer.h"
#include "util/render/state_guard.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/asset_manager.h"
#include "visual/camera_pose.h"
#include "visual/drawing_shaders.h"
#include "visual/ring_settings.h"

namespace visual {

namespace {

constexpr float HalfPi = 1.5707964f;

Mat4 centredQuad(Vec3f position, Vec3f scale, float turn) {
    Mat4 model = Mat4::identity();
    Mat4::translate(model, position);
    if (turn != 0) Mat4::rotateY(model, turn);
    Mat4::scale(model, scale);
    Mat4::translate(model, Vec3f{-0.5f, 0, -0.5f});
    return model;
}

}  // namespace

Mat4 RingModelPlacement::matrix() const {
    Mat4 transform = Mat4::identity();
    Mat4::translate(transform, position);
    Mat4::scale(transform, Vec3f{horizontalScale, verticalScale, horizontalScale});
    if (faceCamera) {
        const Vec3f c = camera.position();
        const float a = vec::angle2({position.x, position.z}, {c.x, c.z});
        Mat4::rotateY(transform, -HalfPi - a);
    } else if (rotation != 0) {
        Mat4::rotateY(transform, rotation * rotationFactor);
    }
    return transform;
}

void RingModelPlacement::operator()(Model::DrawContext& context) const {
    context.transform = matrix();
    program->use();
    program->setUniformMat4(context.transform);
}

RingRenderer RingRenderer::fromSettings(const RingSettings& settings) {
    RingRenderer r;
    r.shape = settings.shape;
    r.primaryColor = settings.primaryColor.value;
    r.secondaryColor = settings.secondaryColor.value;
    r.primaryEnabled = settings.primaryEnabled.value;
    r.secondaryEnabled = settings.secondaryEnabled.value;
    r.innerGlow = settings.innerGlow.value;
    r.diameter = settings.circleDiameter.value();
    r.height = settings.height.value();
    r.opacity = settings.opacity.value();
    if (settings.fill.value) r.fillColor = settings.fillColor.value;
    return r;
}

std::array<RingRenderer::ModelPass, 2> RingRenderer::modelPasses(float a) const {
    const float d = diameter, h = height, o = opacity;
    return {{
        {primaryEnabled, secondaryColor, o * a, d * a, std::max(0.01f, h * d)},
        {secondaryEnabled, primaryColor, o * a, 0.8f * d * a, std::max(0.01f, 0.9f * h * d)},
    }};
}

void RingRenderer::draw(const RingDrawContext& c) const {
    Renderer& renderer = c.shaders.renderer;
    dynamic_drawing::Shaders& shaders = c.shaders;
    const float d = diameter, o = opacity, a = c.appearance, t = c.spinTime;
    const Vec3f P = c.position;
    StateGuard depthOff = renderer.pushDepthTest(false);

    dynamic_drawing::ColorProgram& mask = shaders.coloredMask3d();
    if (fillColor) {
        StateGuard additive = renderer.pushBlendAdditive();
        const float s = groundGlowSide(a);
        c.assets.shineTexture()->bind(0);
        mask.program.use();
        mask.program.setUniformVec4(mask.color, {fillColor->x, fillColor->y, fillColor->z, a});
        mask.program.setUniformMat4(centredQuad(P, {s, s, s}, 0));
        shaders.groundQuad.draw();
    }

    const std::string_view inner = ringInnerTexturePath(shape);
    if (innerGlow && !inner.empty()) {
        const Shared<Texture> texture = c.assets.textureCache().get(ImageSource{std::string(inner), false},
                                                                    TextureFilter::Linear, true, 0);
        if (texture) texture->bind(0);
        mask.program.use();
        for (int i = 0; i < 2; ++i) {
            const float layer = static_cast<float>(i);
            mask.program.setUniformVec4(mask.color,
                                        {primaryColor.x, primaryColor.y, primaryColor.z, a * o * (1 - 0.25f * layer)});
            const float s = (0.8f - 0.2f * layer) * a * d * 2.3f;
            mask.program.setUniformMat4(centredQuad(P, {s, 1, -s}, t != 0 ? t * (1 + 0.3f * layer) : 0));
            shaders.groundQuad.draw();
        }
    }

    const Shared<Model> model = c.assets.ringModel(shape);
    dynamic_drawing::ColorProgram& colored = shaders.colored3d();
    for (const ModelPass& pass : modelPasses(a)) {
        if (!pass.drawn) continue;
        StateGuard depthOn = renderer.pushDepthTest(true);
        colored.program.use();
        colored.program.setUniformVec4(colored.color, {pass.color.x, pass.color.y, pass.color.z, pass.alpha});
        c.assets.gradientBumpTexture()->bind(0);
        const RingModelPlacement placement{P, c.camera, pass.horizontalScale, pass.verticalScale, isRingSymbol(shape),
                                           t, 1.0f,     &colored.program};
        model->draw({}, [&placement](Model::DrawContext& context) { placement(context); });
    }
}

}  // namespace visual
