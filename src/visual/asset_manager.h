#pragma once
// The per-program store of the GPU resources that the visuals share: the ground material, fill,
// background and filter programs, the camera block "ubo_block_3d", the unit quad and disc, the
// ground wall, named textures, fill pattern and highlight bottom textures, the seven ring models,
// and the texture and model caches. Everything is made on its first request; the sweep frees the
// textures and models nobody uses. Main thread only, GL context current.

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/render/state_guard.h"
#include "util/render/texture_cache.h"
#include "util/render/vertex_array.h"
#include "visual/asset_programs.h"
#include "visual/asset_slot.h"
#include "visual/fill_types.h"
#include "visual/model.h"
#include "visual/quad_mesh.h"
#include "visual/ring_shape.h"

class CameraPose;
class Renderer;
class Texture;
class UniformBuffer;

namespace visual {

// "ubo_block_3d" in its std140 layout.
struct CameraBlock {
    Mat4 projection = Mat4::identity();
    Mat4 view = Mat4::identity();
    Vec3f cameraPosition{};
};
// The block's bytes; the struct itself is padded to the matrices' 16-byte alignment.
inline constexpr u32 CameraBlockBytes = offsetof(CameraBlock, cameraPosition) + sizeof(Vec3f);
static_assert(CameraBlockBytes == 140);


// Textures loaded from the archive by fixed path.
enum class NamedTexture : u8 {
    missingFile,
    gradientBump,
    splashBackground,
    markerArrow,
    markerShirt,
    markerCircle,
    shine,
    shinePulse,
    selectable,
    moveOutline,
    ringCircleInner,
    ringSquareInner,
    ringTriangleInner,
    smoke,
    count,
};
std::string_view namedTexturePath(NamedTexture texture);
std::string_view ringModelPath(RingShape shape);
// The unit disc's 32 triangles (three floats a vertex) in the plane y = 0.
std::vector<float> unitDiscPositions();

// Normalised screen rectangle.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// The blending of a visual: additive (source alpha, one) or alpha (source alpha, one minus
// source alpha). The guard restores the previous blending.
[[nodiscard]] StateGuard pushBlending(Renderer& renderer, bool additive);

class AssetManager {
public:
    // Makes no GL call.
    explicit AssetManager(Renderer& renderer);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    Renderer& renderer() { return renderer_; }
    TextureCache& textureCache() { return textureCache_; }
    ModelCache& modelCache() { return modelCache_; }

    // ---- programs (built on first request; a failed build is reported once, see drawing_shaders.h)
    ColorAssetProgram& program3dColor();
    ColorAssetProgram& program3dColored();
    GrassProgram& programGrass();
    PlainAssetProgram& programIce();
    PlainAssetProgram& programParquet();
    PlainAssetProgram& programWood();
    ColorAssetProgram& programMono();
    AnimatedBackgroundProgram& programAnimatedBackground();
    Fill2dProgram& programFill2d();
    BrightnessProgram& programFilterBrightness();
    ContrastProgram& programFilterContrast();
    WhiteBalanceProgram& programFilterWhiteBalance();
    ColorKeyFilterProgram& programFilterColorKey();

    // ---- the camera block
    UniformBuffer& uniformBlock3d();
    void setCamera(const Mat4& projection, const Mat4& view, Vec3f cameraPosition);
    // The new projection with the view and position stored before.
    void setProjection(const Mat4& projection);
    const CameraBlock& cameraBlock() const { return cameraBlock_; }

    // ---- meshes (bound and drawn as triangles)
    void drawUnitQuad();
    // The quad's buffers (empty before the first draw).
    const QuadMesh& unitQuadMesh() const { return unitQuad_; }
    void drawUnitDisc();
    // A wall of the given height standing on the ground under the rectangle's bottom edge.
    void drawGroundWall(const CameraPose& pose, ScreenRect rect, float height);

    // ---- textures
    Shared<Texture> whiteTexture();
    Shared<Texture> transparentTexture();
    Shared<Texture> blackTexture();
    // Raises "texture \"{}\" not found" for a missing or unreadable file (every request).
    Shared<Texture> namedTexture(NamedTexture texture);
    Shared<Texture> missingFileTexture() { return namedTexture(NamedTexture::missingFile); }
    Shared<Texture> gradientBumpTexture() { return namedTexture(NamedTexture::gradientBump); }
    Shared<Texture> splashBackgroundTexture() { return namedTexture(NamedTexture::splashBackground); }
    Shared<Texture> markerArrowTexture() { return namedTexture(NamedTexture::markerArrow); }
    Shared<Texture> markerShirtTexture() { return namedTexture(NamedTexture::markerShirt); }
    Shared<Texture> markerCircleTexture() { return namedTexture(NamedTexture::markerCircle); }
    Shared<Texture> shineTexture() { return namedTexture(NamedTexture::shine); }
    Shared<Texture> shinePulseTexture() { return namedTexture(NamedTexture::shinePulse); }
    Shared<Texture> selectableTexture() { return namedTexture(NamedTexture::selectable); }
    Shared<Texture> moveOutlineTexture() { return namedTexture(NamedTexture::moveOutline); }
    Shared<Texture> ringCircleInnerTexture() { return namedTexture(NamedTexture::ringCircleInner); }
    Shared<Texture> ringSquareInnerTexture() { return namedTexture(NamedTexture::ringSquareInner); }
    Shared<Texture> ringTriangleInnerTexture() { return namedTexture(NamedTexture::ringTriangleInner); }
    Shared<Texture> smokeTexture() { return namedTexture(NamedTexture::smoke); }
    // The first sky of the skymap catalogue; "Reached unreachable function" when it has none.
    Shared<Texture> defaultSkymapTexture();
    // Without an image (no error) when the pattern's file is missing.
    Shared<Texture> polygonFillTexture(PolygonFillType type);
    AssetSlot<Texture>& highlightBottomSlot(HighlightBottomType type);
    Shared<Texture> highlightBottomTexture(HighlightBottomType type) { return highlightBottomSlot(type).value; }

    // ---- models: a missing file raises the loader's "File {} not found" once; the unloaded
    // model stays in its slot and is returned without loading again. A shape outside 0 to 6
    // raises "Invalid ring model shape {}".
    Shared<Model> ringModel(RingShape shape);

    // Frees what nobody holds and nobody asked for since the previous sweep.
    void releaseUnused();

private:
    template <class Record>
    Record& build(int index, Record& record);
    Shared<Texture> loadNamed(AssetSlot<Texture>& slot, std::string_view path);
    Shared<Texture> generated(AssetSlot<Texture>& slot, const u8* pixel, i32 channels);
    AssetSlot<Texture>& enumSlot(std::unordered_map<i32, AssetSlot<Texture>>& map, i32 key, std::string_view path);
    void uploadCamera();

    // Declared in the reverse of their destruction order: the programs go first.
    Renderer& renderer_;
    TextureCache textureCache_;
    ModelCache modelCache_;
    VertexArray wallArray_;
    VertexBuffer wallPositions_;
    CameraBlock cameraBlock_;
    std::array<AssetSlot<Texture>, static_cast<std::size_t>(NamedTexture::count)> namedTextures_;
    AssetSlot<Texture> whiteTexture_;
    AssetSlot<Texture> transparentTexture_;
    AssetSlot<Texture> blackTexture_;
    AssetSlot<Texture> defaultSkymap_;
    // Paths that failed once: the archive does not change while the program runs.
    std::array<bool, static_cast<std::size_t>(NamedTexture::count) + 1> namedMissing_{};
    std::unordered_map<i32, AssetSlot<Texture>> polygonFillTextures_;
    std::unordered_map<i32, AssetSlot<Texture>> highlightBottomTextures_;
    std::array<AssetSlot<Model>, RingShapeCount> ringModels_;
    std::unique_ptr<UniformBuffer> uniformBlock3d_;
    QuadMesh unitQuad_;
    VertexArray discArray_;
    VertexBuffer discPositions_;
    std::bitset<13> failed_;

    ColorAssetProgram program3dColor_;
    ColorAssetProgram program3dColored_;
    GrassProgram programGrass_;
    PlainAssetProgram programIce_;
    PlainAssetProgram programParquet_;
    PlainAssetProgram programWood_;
    AnimatedBackgroundProgram programAnimatedBackground_;
    ColorAssetProgram programMono_;
    Fill2dProgram programFill2d_;
    BrightnessProgram programFilterBrightness_;
    ContrastProgram programFilterContrast_;
    WhiteBalanceProgram programFilterWhiteBalance_;
    ColorKeyFilterProgram programFilterColorKey_;
};

}  // namespace visual
