#include "visual/model_preview.h"

#include <algorithm>

#include "util/image/load.h"
#include "util/math/vec.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/state_guard.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/asset_manager.h"
#include "visual/camera_pose.h"
#include "visual/drawing_shaders.h"

namespace visual {

namespace {

constexpr u32 ThumbnailSide = 256;
constexpr std::string_view ThumbnailBackground = "models/model_view_background.webp";

}  // namespace

ModelInstance::ModelInstance() : model_(std::make_unique<Model>()) {}
ModelInstance::~ModelInstance() = default;
ModelInstance::ModelInstance(ModelInstance&&) noexcept = default;
ModelInstance& ModelInstance::operator=(ModelInstance&&) noexcept = default;

void ModelInstance::reset() { model_ = std::make_unique<Model>(); }

void ModelInstance::load(std::string_view path, AssetManager& assets, BoundingBox* bounds) {
    model_->load(path, assets, bounds);
}

void ModelInstance::drawLit(const dynamic_drawing::PbrProgram& program, const Mat4& modelMatrix, Vec4f tint) {
    program.program.use();
    program.resetLights();
    program.disablePointLights();
    program.setSunDirection(vec::normalize3({0.1f, -1.0f, -0.5f}));
    program.program.setUniformFloat(program.sunIntensity, 0.9f);
    // Primitives without material get the defaults of a material record.
    static const Model::Material defaultMaterial;
    model_->draw({}, [&](Model::DrawContext& context) {
        const Model::Material& material = context.material ? *context.material : defaultMaterial;
        program.setMaterial(material, modelMatrix,
                            {tint.x * material.color.x, tint.y * material.color.y, tint.z * material.color.z,
                             tint.w * material.color.w});
    });
}

PreviewCamera fitPreviewCamera(const BoundingBox& bounds) {
    const Vec3f centre{(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2,
                       (bounds.minZ + bounds.maxZ) / 2};
    const float sideX = bounds.maxX - bounds.minX;
    PreviewCamera camera;
    camera.extent = std::max({sideX > 0 ? sideX : 0.0f, bounds.maxY - bounds.minY, bounds.maxZ - bounds.minZ});
    camera.position = {centre.x + 3.75f * camera.extent, centre.y + 3.75f * camera.extent,
                       centre.z + 3.75f * camera.extent};
    CameraPose pose;
    pose.setAspectRatio(1.0f);
    pose.setFov(0.17453294f);
    pose.setPosition(camera.position);
    pose.setLookAt(centre);
    camera.projection = pose.projectionMatrix(1.0f, 350.0f);
    camera.view = pose.viewMatrix();
    return camera;
}

PreviewCamera preparePreviewPass(const BoundingBox& bounds, AssetManager& assets, dynamic_drawing::Shaders& shaders) {
    const PreviewCamera camera = fitPreviewCamera(bounds);
    assets.setCamera(camera.projection, camera.view, camera.position);
    shaders.fsBlock = {0, 0, 0.5f, 0, 0};
    shaders.uploadFragmentBlock();
    shaders.pbr3d().program.use();
    assets.defaultSkymapTexture()->bind(3);
    return camera;
}

std::unique_ptr<Framebuffer> renderModelThumbnail(Renderer& renderer, TextureCache& textures,
                                                  Shared<Texture>& background, ModelInstance& instance,
                                                  const BoundingBox& bounds, const dynamic_drawing::PbrProgram& program,
                                                  float extent) {
    auto framebuffer = std::make_unique<Framebuffer>(renderer);
    framebuffer->resize({ThumbnailSide, ThumbnailSide}, 3, TextureFilter::Linear, false, true);
    StateGuard target = renderer.pushFramebufferAndClear(*framebuffer, true, true, {0, 0, 0, 1});
    StateGuard viewport = renderer.pushViewport(0, 0, ThumbnailSide, ThumbnailSide);
    if (!background)
        background = textures.get(ImageSource{std::string(ThumbnailBackground), false}, TextureFilter::Linear, false,
                                  0);
    if (background && background->width() > 0) {
        StateGuard depth = renderer.pushDepthTest(false);
        renderer.pushMatrix(Mat4::ortho(0, 1, 1, 0));
        renderer.drawTexture(*background, {0, 0}, {1, 1});
        renderer.popMatrix();
    }
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            instance.drawLit(program, thumbnailShadowMatrix(bounds, extent, i, j), {0, 0, 0, 0.02f});
    {
        StateGuard depth = renderer.pushDepthTest(true);
        instance.drawLit(program, Mat4::identity(), {1, 1, 1, 1});
    }
    return framebuffer;
}

Mat4 thumbnailShadowMatrix(const BoundingBox& bounds, float extent, int i, int j) {
    const float step = extent / 100;
    Mat4 shadow = Mat4::identity();
    Mat4::translate(shadow, Vec3f{static_cast<float>(j) * step, bounds.minY, static_cast<float>(i) * step});
    Mat4::scale(shadow, Vec3f{1, 0, 1});
    return shadow;
}

float livePreviewAngle(u32 nowMs, u32 createdAtMs) { return static_cast<float>(nowMs - createdAtMs) / 2000.0f; }

}  // namespace visual
