#include "visual/drawing_shaders.h"

#include <array>
#include <string_view>

#include <fmt/core.h>

#include "program/settings.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/uniform_buffer.h"
#include "visual/asset_manager.h"
#include "visual/drawing_program_specs.h"
#include "visual/uniform_block_size.h"

namespace dynamic_drawing {

namespace {

constexpr u32 FsBlockBytes = DynFsBlockBytes;
constexpr u32 VsBlockBytes = DynVsBlockBytes;

// The unit ground square y = 0 from (0, 0, 0) to (1, 0, 1); texture coordinate (x, 1 - z).
constexpr std::array<float, 18> GroundPositions{0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0};
constexpr std::array<float, 12> GroundTexCoords{0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1};
// The unit square centred on the origin; both texture axes mirrored.
constexpr std::array<float, 12> SpritePositions{-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f,
                                                -0.5f, -0.5f, 0.5f,  0.5f, 0.5f, -0.5f};
constexpr std::array<float, 12> SpriteTexCoords{1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
constexpr std::array<float, 18> UpNormals{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};

constexpr std::string_view SmokeModelPath = "dynamic_drawing/particles/smoke_cylinder.obj.gz";
constexpr std::string_view SmokeTexturePath = "dynamic_drawing/particles/smoke.webp";

}  // namespace

void bindOptionalTexture(const Shared<Framebuffer>& mask, Optional<int> unit) {
    if (!mask) return;
    mask->bindTexture(static_cast<u32>(unit.has_value() ? unit.value() : 2), true);
}

Shaders::Shaders(visual::AssetManager& assets, Renderer& rendererRef) : renderer(rendererRef) {
    // The blocks are allocated whole (std140 sizes), and fitUniformBlocks grows them should a
    // linked program report more.
    fsBuffer = std::make_unique<UniformBuffer>(renderer, "ubo_block_dyn_fs", std140BlockSize(FsBlockBytes), 0);
    vsBuffer = std::make_unique<UniformBuffer>(renderer, "ubo_block_dyn_vs", std140BlockSize(VsBlockBytes), 1);
    blockList = {fsBuffer.get(), vsBuffer.get(), &assets.uniformBlock3d()};
    groundQuad.build(GroundPositions, 3, GroundTexCoords, UpNormals);
    spriteQuad.build(SpritePositions, 2, SpriteTexCoords, UpNormals);
}

Shaders::~Shaders() = default;

void Shaders::uploadFragmentBlock() { fsBuffer->updateRange(0, FsBlockBytes, &fsBlock); }

void Shaders::uploadVertexBlock() { vsBuffer->updateRange(0, VsBlockBytes, &vsBlock); }

bool Shaders::load(int index, ShaderProgram& program) {
    const ProgramSpec& spec = ProgramSpecs[static_cast<std::size_t>(index)];
    // The 2D programs read the renderer's own block; binding it by name keeps them independent
    // of the order in which blocks took their binding points.
    std::vector<UniformBuffer*> blocks = blockList;
    if (renderer.uniformBuffer2d) blocks.push_back(renderer.uniformBuffer2d.get());
    if (!program.load(renderer, spec.vertexFile, spec.fragmentFile, blocks)) {
        failed_.set(static_cast<std::size_t>(index));
        return false;
    }
    fitUniformBlocks(program, blocks);
    return true;
}

void Shaders::registerSamplers(int index, ShaderProgram& program) {
    const u8 samplers = ProgramSpecs[static_cast<std::size_t>(index)].samplers;
    for (auto [flag, slot] :
         {std::pair{samplerSolid, &texSolid}, std::pair{samplerShadow, &texShadow}, std::pair{samplerMask, &texMask}}) {
        if (!(samplers & flag)) continue;
        program.use();
        const i32 location = program.uniformLocation(slot->name.c_str());
        if (location == -1) {
            log::write(log::Warn, "Shader uniform {} not found", slot->name);
            continue;
        }
        slot->addUser(program, location);
    }
}

template <class Record>
Record& Shaders::build(int index, Record& record) {
    if (record.program.isLinked() || failed_[static_cast<std::size_t>(index)]) return record;
    if (!load(index, record.program)) return record;
    for (UniformSlot uniform : record.uniforms()) *uniform.location = record.program.uniformLocation(uniform.name);
    registerSamplers(index, record.program);
    return record;
}

BillboardProgram& Shaders::billboard3d() { return build(0, billboard3d_); }
ColorProgram& Shaders::color3d() { return build(1, color3d_); }
ColorAnimatedProgram& Shaders::colorAnimated3d() { return build(2, colorAnimated3d_); }
ColorProgram& Shaders::colored3d() { return build(3, colored3d_); }
ColorProgram& Shaders::coloredMask3d() { return build(4, coloredMask3d_); }
ColorProgram& Shaders::colorMask3d() { return build(5, colorMask3d_); }
ColorShineProgram& Shaders::colorMaskShine3d() { return build(6, colorMaskShine3d_); }
ColorProgram& Shaders::desaturate2d() { return build(7, desaturate2d_); }
ObjBillboardBgProgram& Shaders::objBillboardBg3d() { return build(8, objBillboardBg3d_); }
PolygonProgram& Shaders::polygon3d() { return build(9, polygon3d_); }
WallsProgram& Shaders::walls3d() { return build(10, walls3d_); }
GlimpseProgram& Shaders::glimpse3d() { return build(12, glimpse3d_); }
ColorProgram& Shaders::highlight3d() { return build(13, highlight3d_); }
MagnifierProgram& Shaders::magnifier2d() { return build(14, magnifier2d_); }
SplashProgram& Shaders::splash3d() { return build(15, splash3d_); }
SelectionProgram& Shaders::selection3d() { return build(16, selection3d_); }
SelectionProgram& Shaders::selection2d() { return build(17, selection2d_); }
PlainProgram& Shaders::selectionBorderPass() { return build(18, selectionBorderPass_); }
OpacityProgram& Shaders::selectionBorderBlit() { return build(19, selectionBorderBlit_); }
PlainProgram& Shaders::shadow() { return build(20, shadow_); }
PlainProgram& Shaders::shadowAlpha() { return build(21, shadowAlpha_); }
FadeProgram& Shaders::shadowAnimated() { return build(22, shadowAnimated_); }
PlainProgram& Shaders::solid3d() { return build(23, solid3d_); }
ColorProgram& Shaders::coloredNoShadow3d() { return build(24, coloredNoShadow3d_); }
PlainProgram& Shaders::transparentGround3d() { return build(26, transparentGround3d_); }
PlainProgram& Shaders::depthMask3d() { return build(27, depthMask3d_); }
SpotlightProgram& Shaders::spotlight2d() { return build(28, spotlight2d_); }

GhostProgram& Shaders::ghost2d() {
    constexpr int Index = 11;
    GhostProgram& record = ghost2d_;
    if (record.program.isLinked() || failed_[Index] || !load(Index, record.program)) return record;
    for (UniformSlot uniform : record.uniforms()) *uniform.location = record.program.uniformLocation(uniform.name);
    // Each mask sampler gets its unit right after its lookup; they never join the shared slots.
    const std::array<std::pair<const char*, i32*>, 3> masks{{{"tex_ghost_mask_raw", &record.maskRaw},
                                                             {"tex_ghost_mask_dilated", &record.maskDilated},
                                                             {"tex_ghost_inpaint", &record.inpaint}}};
    int unit = 3;
    for (auto [name, location] : masks) {
        *location = record.program.uniformLocation(name);
        record.program.setUniformInt(*location, unit++);
    }
    registerSamplers(Index, record.program);
    return record;
}

PbrProgram& Shaders::pbr3d() {
    constexpr int Index = 25;
    PbrProgram& record = pbr3d_;
    if (record.program.isLinked() || failed_[Index] || !load(Index, record.program)) return record;
    const ShaderProgram& program = record.program;
    record.sunIntensity = program.uniformLocation("SUN_INTENSITY");
    record.sunDir = program.uniformLocation("SUN_DIR");
    record.color = program.uniformLocation("COLOR");
    record.metallic = program.uniformLocation("METALLIC");
    record.roughness = program.uniformLocation("ROUGHNESS");
    record.specular = program.uniformLocation("SPECULAR");
    record.emission = program.uniformLocation("EMISSION");
    record.cutoffDistance = program.uniformLocation("CUTOFF_DISTANCE");
    record.equirectangular = program.uniformLocation("tex_equirectangular");
    program.setUniformInt(record.equirectangular, 3);
    for (int i = 0; i < PbrProgram::LightCount; ++i) {
        PbrProgram::Light& light = record.lights[static_cast<std::size_t>(i)];
        const std::string prefix = fmt::format("POINT_LIGHTS[{}].", i);
        light.enabled = program.uniformLocation((prefix + "enabled").c_str());
        light.color = program.uniformLocation((prefix + "color").c_str());
        light.position = program.uniformLocation((prefix + "position").c_str());
    }
    record.resetLights();
    registerSamplers(Index, record.program);
    return record;
}

ColorKeyingProgram& Shaders::colorKeying() {
    constexpr int Index = 29;
    ColorKeyingProgram& record = colorKeying_;
    if (record.program.isLinked() || failed_[Index] || !load(Index, record.program)) return record;
    const ShaderProgram& program = record.program;
    record.blurIntensity = program.uniformLocation("BLUR_INTENSITY");
    record.smoothness = program.uniformLocation("SMOOTHNESS");
    for (int i = 0; i < ColorKeyingProgram::KeyCount; ++i) {
        ColorKeyingProgram::Key& key = record.keys[static_cast<std::size_t>(i)];
        const std::string prefix = fmt::format("KEYS[{}].", i);
        key.enabled = program.uniformLocation((prefix + "enabled").c_str());
        key.rgb = program.uniformLocation((prefix + "rgb").c_str());
        key.threshold = program.uniformLocation((prefix + "threshold").c_str());
    }
    return record;
}

void Shaders::bindMask(const Shared<Framebuffer>& mask) { bindOptionalTexture(mask, {}); }

void Shaders::bindWhiteMask(visual::AssetManager& assets) {
    renderer.bindTexture2D(2, assets.whiteTexture()->id(renderer, TextureFilter::Nearest, 1));
}

LineMaskChoice Shaders::lineMaskProgram(const Settings& settings, float time) {
    if (settings.dynamic_drawing_lines_shine) {
        ColorShineProgram& shine = colorMaskShine3d();
        shine.program.use();
        shine.program.setUniformFloat(shine.time, time);
        return {&shine.program, shine.color};
    }
    ColorProgram& plain = colorMask3d();
    plain.program.use();
    return {&plain.program, plain.color};
}

TexturedMesh& Shaders::smokeModel() {
    if (!smoke.isLoaded()) smoke.setPending(std::string(SmokeModelPath), std::string(SmokeTexturePath));
    return smoke;
}

}  // namespace dynamic_drawing
