// The GPU side of the shadow manager: its depth framebuffer and the start of the shadow pass.

#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/scene/depth_framebuffer.h"
#include "dynamic_drawing/scene/sun_light.h"
#include "util/render/renderer.h"
#include "visual/drawing_blocks.h"
#include "visual/drawing_shaders.h"

namespace dynamic_drawing {

ShadowManager::ShadowManager(DrawingDocument& document) : document_(&document) {}

ShadowManager::~ShadowManager() = default;

void ShadowManager::initGL() {
    shadowMapWanted_ = true;
    depthFramebuffer_.reset();
    if (Renderer* renderer = Renderer::instance())
        depthFramebuffer_ = std::make_unique<DepthFramebuffer>(*renderer, kShadowMapSize);
}

void ShadowManager::releaseGL() {
    shadowMapWanted_ = false;
    depthFramebuffer_.reset();
}

StateGuard ShadowManager::beginShadowPass(Shaders& shaders, Vec2f centre, Vec2f extent) {
    StateGuard viewport = depthFramebuffer_->begin();
    const float elevation = sunElevation_.value;
    const float angle = sunAngle_.value;
    shaders.vsBlock.lightViewProjection = sunLightMatrix(centre, extent, elevation, angle);
    shaders.vsBlock.sunDirection = sunDirection(elevation, angle);
    shaders.fsBlock.shadowIntensity = shadowIntensity_.value;
    shaders.uploadVertexBlock();
    return viewport;
}

void ShadowManager::bindShadowMap(u32 unit) {
    if (depthFramebuffer_) depthFramebuffer_->bindTexture(unit);
}

}  // namespace dynamic_drawing
