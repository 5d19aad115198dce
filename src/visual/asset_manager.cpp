#include "visual/asset_manager.h"

#include <cmath>
#include <numbers>

#include "util/error.h"
#include "util/image/load.h"
#include "util/log.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/uniform_buffer.h"
#include "visual/camera_pose.h"
#include "visual/catalogues.h"
#include "visual/uniform_block_size.h"

namespace visual {

namespace {

struct AssetProgramSpec {
    const char* vertexFile;
    const char* fragmentFile;
    bool block3d;  // else the renderer's "ubo_block_2d"
};

constexpr std::array<AssetProgramSpec, 13> ProgramSpecs{{
    {"glsl/visual/3d.vert", "glsl/visual/3d_color.frag", true},
    {"glsl/visual/3d.vert", "glsl/visual/3d_colored.frag", true},
    {"glsl/visual/3d.vert", "glsl/visual/grass.frag", true},
    {"glsl/visual/3d.vert", "glsl/visual/ice.frag", true},
    {"glsl/visual/3d.vert", "glsl/visual/parquet.frag", true},
    {"glsl/visual/3d.vert", "glsl/visual/wood.frag", true},
    {"glsl/simple.vert", "glsl/mono.frag", false},
    {"glsl/2d.vert", "glsl/animated_background.frag", false},
    {"glsl/2d.vert", "glsl/visual/2d_fill.frag", false},
    {"glsl/simple.vert", "glsl/visual/filter_brightness.frag", false},
    {"glsl/simple.vert", "glsl/visual/filter_contrast.frag", false},
    {"glsl/simple.vert", "glsl/visual/filter_white_balance.frag", false},
    {"glsl/simple.vert", "glsl/visual/filter_color_key.frag", false},
}};

constexpr std::array<std::string_view, static_cast<std::size_t>(NamedTexture::count)> NamedTexturePaths{
    "video_editor/missing_file.webp",
    "visual/gradient_bump.webp",
    "splash/background.webp",
    "icons/marker_arrow.webp",
    "icons/marker_shirt.webp",
    "icons/marker_circle.webp",
    "icons/shine.webp",
    "dynamic_drawing/shine_pulse.webp",
    "icons/selectable.webp",
    "icons/move_outline.webp",
    "dynamic_drawing/ring/circle_inner.webp",
    "dynamic_drawing/ring/square_inner.webp",
    "dynamic_drawing/ring/triangle_inner.webp",
    "dynamic_drawing/particles/smoke.webp",
};

constexpr std::array<std::string_view, RingShapeCount> RingModelPaths{
    "dynamic_drawing/ring/circle.glb",        "dynamic_drawing/ring/small_circle.glb",
    "dynamic_drawing/ring/square.glb",        "dynamic_drawing/ring/triangle.glb",
    "dynamic_drawing/ring/cross.glb",         "dynamic_drawing/ring/check_mark.glb",
    "dynamic_drawing/ring/question_mark.glb",
};

// The unit ground quad; attribute 2 is (0, 0, 1) at every vertex.
constexpr std::array<float, 18> QuadPositions{0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0};
constexpr std::array<float, 12> QuadTexCoords{0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1};
constexpr std::array<float, 18> QuadThirdAttribute{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};

constexpr int DiscTriangles = 32;

constexpr std::size_t MissingSkymapIndex = static_cast<std::size_t>(NamedTexture::count);

}  // namespace

std::string_view namedTexturePath(NamedTexture texture) { return NamedTexturePaths[static_cast<std::size_t>(texture)]; }

std::string_view ringModelPath(RingShape shape) { return RingModelPaths[static_cast<std::size_t>(shape)]; }

std::vector<float> unitDiscPositions() {
    std::vector<float> positions;
    positions.reserve(DiscTriangles * 9);
    const auto angle = [](int i) {
        return static_cast<float>(i % DiscTriangles) * 2 * std::numbers::pi_v<float> / DiscTriangles;
    };
    for (int i = 0; i < DiscTriangles; ++i) {
        const float a = angle(i), b = angle(i + 1);
        positions.insert(positions.end(), {0, 0, 0, std::sin(a), 0, std::cos(a), std::sin(b), 0, std::cos(b)});
    }
    return positions;
}

StateGuard pushBlending(Renderer& renderer, bool additive) {
    return additive ? renderer.pushBlendAdditive() : renderer.pushBlendAlpha();
}

AssetManager::AssetManager(Renderer& renderer)
    : renderer_(renderer), textureCache_(renderer), modelCache_(renderer, *this) {}

AssetManager::~AssetManager() = default;

// ---- programs

template <class Record>
Record& AssetManager::build(int index, Record& record) {
    const auto slot = static_cast<std::size_t>(index);
    if (record.program.isLinked() || failed_[slot]) return record;
    const AssetProgramSpec& spec = ProgramSpecs[slot];
    std::vector<UniformBuffer*> blocks;
    if (spec.block3d)
        blocks.push_back(&uniformBlock3d());
    else if (renderer_.uniformBuffer2d)
        blocks.push_back(renderer_.uniformBuffer2d.get());
    if (!record.program.load(renderer_, spec.vertexFile, spec.fragmentFile, blocks)) {
        failed_.set(slot);
        return record;
    }
    fitUniformBlocks(record.program, blocks);
    for (dynamic_drawing::UniformSlot uniform : record.uniforms())
        *uniform.location = record.program.uniformLocation(uniform.name);
    return record;
}

ColorAssetProgram& AssetManager::program3dColor() { return build(0, program3dColor_); }
ColorAssetProgram& AssetManager::program3dColored() { return build(1, program3dColored_); }
GrassProgram& AssetManager::programGrass() { return build(2, programGrass_); }
PlainAssetProgram& AssetManager::programIce() { return build(3, programIce_); }
PlainAssetProgram& AssetManager::programParquet() { return build(4, programParquet_); }
PlainAssetProgram& AssetManager::programWood() { return build(5, programWood_); }
ColorAssetProgram& AssetManager::programMono() { return build(6, programMono_); }
AnimatedBackgroundProgram& AssetManager::programAnimatedBackground() { return build(7, programAnimatedBackground_); }
Fill2dProgram& AssetManager::programFill2d() { return build(8, programFill2d_); }
BrightnessProgram& AssetManager::programFilterBrightness() { return build(9, programFilterBrightness_); }
ContrastProgram& AssetManager::programFilterContrast() { return build(10, programFilterContrast_); }
WhiteBalanceProgram& AssetManager::programFilterWhiteBalance() { return build(11, programFilterWhiteBalance_); }
ColorKeyFilterProgram& AssetManager::programFilterColorKey() { return build(12, programFilterColorKey_); }

// ---- camera block

UniformBuffer& AssetManager::uniformBlock3d() {
    if (!uniformBlock3d_)
        uniformBlock3d_ = std::make_unique<UniformBuffer>(renderer_, "ubo_block_3d", std140BlockSize(CameraBlockBytes),
                                                          1);
    return *uniformBlock3d_;
}

void AssetManager::uploadCamera() { uniformBlock3d().updateRange(0, CameraBlockBytes, &cameraBlock_); }

void AssetManager::setCamera(const Mat4& projection, const Mat4& view, Vec3f cameraPosition) {
    cameraBlock_.projection = projection;
    cameraBlock_.view = view;
    cameraBlock_.cameraPosition = cameraPosition;
    uploadCamera();
}

void AssetManager::setProjection(const Mat4& projection) {
    cameraBlock_.projection = projection;
    uploadCamera();
}

// ---- meshes

void AssetManager::drawUnitQuad() {
    if (unitQuad_.vertexArray.id() == 0) unitQuad_.build(QuadPositions, 3, QuadTexCoords, QuadThirdAttribute);
    unitQuad_.draw();
}

void AssetManager::drawUnitDisc() {
    if (discArray_.id() == 0) {
        const std::vector<float> positions = unitDiscPositions();
        discArray_.bind();
        discArray_.enableAttributes(0, 0);
        discPositions_.bind();
        discPositions_.setData(static_cast<u32>(positions.size() * sizeof(float)), positions.data());
        discPositions_.setAttribute(0, 3, gl::Float);
    }
    discArray_.bind();
    discPositions_.draw(gl::Triangles);
}

void AssetManager::drawGroundWall(const CameraPose& pose, ScreenRect rect, float height) {
    const Vec3f a = pose.screenToGround({rect.x, rect.y + rect.h});
    const Vec3f b = pose.screenToGround({rect.x + rect.w, rect.y + rect.h});
    const Vec3f up{0, height, 0};
    const Vec3f aTop = a + up, bTop = b + up;
    const std::array<float, 18> positions{aTop.x, aTop.y, aTop.z, bTop.x, bTop.y, bTop.z, a.x, a.y, a.z,
                                          a.x,    a.y,    a.z,    bTop.x, bTop.y, bTop.z, b.x, b.y, b.z};
    const bool created = wallArray_.id() == 0;
    wallArray_.bind();
    if (created) wallArray_.enableAttributes(0, 0);
    wallPositions_.bind();
    wallPositions_.setData(sizeof(positions), positions.data());
    wallPositions_.setAttribute(0, 3, gl::Float);
    wallPositions_.draw(gl::Triangles);
}

// ---- textures

Shared<Texture> AssetManager::generated(AssetSlot<Texture>& slot, const u8* pixel, i32 channels) {
    slot.used = true;
    if (slot.value) return slot.value;
    auto texture = std::make_shared<Texture>();
    texture->create(renderer_, TextureFilter::Nearest, 1);
    texture->upload(pixel, 1, 1, channels, UploadOptions{1});
    slot.value = texture;
    return texture;
}

Shared<Texture> AssetManager::whiteTexture() {
    static constexpr u8 Pixel[3]{255, 255, 255};
    return generated(whiteTexture_, Pixel, TextureFormat::RGB8);
}

Shared<Texture> AssetManager::transparentTexture() {
    static constexpr u8 Pixel[4]{255, 255, 255, 0};
    return generated(transparentTexture_, Pixel, TextureFormat::RGBA8);
}

Shared<Texture> AssetManager::blackTexture() {
    static constexpr u8 Pixel[3]{0, 0, 0};
    return generated(blackTexture_, Pixel, TextureFormat::RGB8);
}

Shared<Texture> AssetManager::loadNamed(AssetSlot<Texture>& slot, std::string_view path) {
    slot.used = true;
    if (slot.value) return slot.value;
    const std::size_t index = &slot == &defaultSkymap_ ? MissingSkymapIndex
                                                       : static_cast<std::size_t>(&slot - namedTextures_.data());
    if (!namedMissing_[index]) {
        Shared<Texture> texture = Texture::fromImage(renderer_, ImageSource{std::string(path), false},
                                                     TextureFilter::Linear);
        if (texture && texture->width() > 0) {
            texture->generateMipmapsIfSized(false);
            slot.value = texture;
            return texture;
        }
        log::write(log::Error, "Cannot load texture {}", path);
        namedMissing_[index] = true;
    }
    throwErrorText("texture \"{}\" not found", path);
}

Shared<Texture> AssetManager::namedTexture(NamedTexture texture) {
    return loadNamed(namedTextures_[static_cast<std::size_t>(texture)], namedTexturePath(texture));
}

Shared<Texture> AssetManager::defaultSkymapTexture() {
    defaultSkymap_.used = true;
    if (defaultSkymap_.value) return defaultSkymap_.value;
    const std::vector<SkymapEntry> skymaps = loadSkymapCatalogue();
    if (skymaps.empty()) unreachable();
    return loadNamed(defaultSkymap_, skymaps.front().filename);
}

AssetSlot<Texture>& AssetManager::enumSlot(std::unordered_map<i32, AssetSlot<Texture>>& map, i32 key,
                                           std::string_view path) {
    AssetSlot<Texture>& slot = map[key];
    slot.used = true;
    if (!slot.value)
        slot.value = textureCache_.get(ImageSource{std::string(path), false}, TextureFilter::Linear, true, 1);
    return slot;
}

Shared<Texture> AssetManager::polygonFillTexture(PolygonFillType type) {
    const std::string path = fmt::format("dynamic_drawing/polygon_fill_{}.webp", polygonFillTypeName(type));
    return enumSlot(polygonFillTextures_, static_cast<i32>(type), path).value;
}

AssetSlot<Texture>& AssetManager::highlightBottomSlot(HighlightBottomType type) {
    const std::string path = fmt::format("visual/highlight_bottom/{}.webp", highlightBottomTypeName(type));
    return enumSlot(highlightBottomTextures_, static_cast<i32>(type), path);
}

// ---- models

Shared<Model> AssetManager::ringModel(RingShape shape) {
    const auto index = static_cast<std::size_t>(static_cast<i32>(shape));
    if (index >= ringModels_.size()) throwErrorText("Invalid ring model shape {}", static_cast<i32>(shape));
    AssetSlot<Model>& slot = ringModels_[index];
    slot.used = true;
    if (slot.value) return slot.value;
    slot.value = std::make_shared<Model>();
    slot.value->load(ringModelPath(shape), *this);
    return slot.value;
}

// ---- sweep

void AssetManager::releaseUnused() {
    // The pattern and bottom textures come from the texture cache, which holds them too: they go
    // first, so that the cache can drop them in the same sweep.
    for (auto& [type, slot] : polygonFillTextures_) slot.sweep(2);
    for (auto& [type, slot] : highlightBottomTextures_) slot.sweep(2);
    textureCache_.purgeUnused();
    modelCache_.collectUnused();
    for (AssetSlot<Texture>& slot : namedTextures_) slot.sweep();
    whiteTexture_.sweep();
    transparentTexture_.sweep();
    blackTexture_.sweep();
    defaultSkymap_.sweep();
    for (AssetSlot<Model>& slot : ringModels_) slot.sweep();
}

}  // namespace visual
