#pragma once
// Model previews: a replaceable holder of one model with a lit draw through the drawing set's PBR
// program, the camera fitted to a model's box, the preparation of a preview pass and the 256 x 256
// thumbnail with its background picture and soft shadow. GL thread only.

#include <memory>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"
#include "visual/model.h"

class Framebuffer;
class Renderer;
class Texture;
class TextureCache;

namespace dynamic_drawing {
class Shaders;
struct PbrProgram;
}  // namespace dynamic_drawing

namespace visual {

class AssetManager;

class ModelInstance {
public:
    ModelInstance();
    ~ModelInstance();
    ModelInstance(ModelInstance&&) noexcept;
    ModelInstance& operator=(ModelInstance&&) noexcept;

    // A new empty model in place of the held one.
    void reset();
    // Model::load on the held model; its exceptions pass through.
    void load(std::string_view path, AssetManager& assets, BoundingBox* bounds = nullptr);
    bool isLoaded() const { return model_->isLoaded(); }
    Model& model() { return *model_; }

    // Sun from (0.1, -1, -0.5) at 0.9, no point lights; every primitive with the given model
    // matrix and tint x material colour (a primitive without material: the default material).
    void drawLit(const dynamic_drawing::PbrProgram& program, const Mat4& modelMatrix, Vec4f tint);

private:
    std::unique_ptr<Model> model_;
};

struct PreviewCamera {
    float extent = 0;
    Mat4 projection = Mat4::identity();
    Mat4 view = Mat4::identity();
    Vec3f position{};
};

// Seen from centre + 3.75 x extent on every axis, 10 degrees field of view, square picture.
PreviewCamera fitPreviewCamera(const BoundingBox& bounds);

// Fits the camera into the asset manager's camera block, writes (0, 0, 0.5, 0, 0) to the
// fragment block, makes 3d_pbr current and binds the environment to unit 3.
PreviewCamera preparePreviewPass(const BoundingBox& bounds, AssetManager& assets, dynamic_drawing::Shaders& shaders);

// The thumbnail in a new 256 x 256 RGB framebuffer: the background picture (loaded into
// `background` from the texture cache on first use; black without it), a soft shadow of 25 flat
// copies at the box's min y, and the model.
std::unique_ptr<Framebuffer> renderModelThumbnail(Renderer& renderer, TextureCache& textures,
                                                  Shared<Texture>& background, ModelInstance& instance,
                                                  const BoundingBox& bounds, const dynamic_drawing::PbrProgram& program,
                                                  float extent);

// One of the 25 shadow copies (row i, column j, each -2..2): flattened onto y = 0, then moved by
// (j x step, the box's min y, i x step) with step = extent / 100.
Mat4 thumbnailShadowMatrix(const BoundingBox& bounds, float extent, int i, int j);

// The live preview's turn: half a radian per second since the window was made.
float livePreviewAngle(u32 nowMs, u32 createdAtMs);

}  // namespace visual
