// The drawing shader registry on the GPU: every program links under the core and the ES context
// with all its uniforms, samplers in their slots and units, blocks bound by name; a failed build
// is reported once; the quads, blocks and setters do what the drawing code relies on.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <functional>
#include <map>

#include "program/settings.h"
#include "util/render/shader_source.h"
#include "util/render/texture.h"
#include "util/render/uniform_buffer.h"
#include "visual/model.h"
#include "visual_gl_fixture.h"

namespace {

using namespace gltest;
using namespace dynamic_drawing;

// What a row of the catalogue checks: the program, its named uniforms' locations, and the shared
// samplers it must have joined (solid, shadow, mask).
struct ProgramRow {
    const char* name;
    std::function<ShaderProgram&(Shaders&)> program;
    std::function<std::vector<i32>(Shaders&)> locations;
    bool solid, shadow, mask;
};

template <class Record>
std::vector<i32> locationsOf(Record& record) {
    std::vector<i32> out;
    for (UniformSlot slot : record.uniforms()) out.push_back(*slot.location);
    return out;
}

#define ROW(accessor, solid, shadow, mask)                                                                             \
    ProgramRow {                                                                                                       \
#accessor,                                                                                                     \
            [](Shaders &                                                                                               \
               s) -> ShaderProgram& { return s.accessor().program; },                                                  \
                                                                   [](Shaders &                                        \
                                                                      s) { return locationsOf(s.accessor()); }, solid, \
                                                                                                             shadow,   \
                                                                                                             mask      \
    }

std::vector<i32> pbrLocations(Shaders& s) {
    PbrProgram& p = s.pbr3d();
    std::vector<i32> out{p.sunDir,   p.sunIntensity, p.equirectangular, p.color,         p.metallic,
                         p.specular, p.roughness,    p.emission,        p.cutoffDistance};
    for (auto& light : p.lights) out.insert(out.end(), {light.enabled, light.position, light.color});
    return out;
}

std::vector<i32> keyingLocations(Shaders& s) {
    ColorKeyingProgram& p = s.colorKeying();
    std::vector<i32> out{p.blurIntensity, p.smoothness};
    for (auto& key : p.keys) out.insert(out.end(), {key.enabled, key.rgb, key.threshold});
    return out;
}

std::vector<i32> ghostLocations(Shaders& s) {
    GhostProgram& p = s.ghost2d();
    std::vector<i32> out = locationsOf(p);
    out.insert(out.end(), {p.maskRaw, p.maskDilated, p.inpaint});
    return out;
}

const std::vector<ProgramRow>& catalogue() {
    static const std::vector<ProgramRow> rows{
        ROW(billboard3d, true, true, false),
        ROW(color3d, false, true, false),
        ROW(colorAnimated3d, false, true, true),
        ROW(colored3d, true, true, false),
        ROW(coloredMask3d, false, true, true),
        ROW(colorMask3d, false, true, true),
        ROW(colorMaskShine3d, false, true, true),
        ROW(desaturate2d, false, false, false),
        ROW(objBillboardBg3d, false, true, false),
        ROW(polygon3d, true, true, true),
        ROW(walls3d, false, false, false),
        {"ghost2d", [](Shaders& s) -> ShaderProgram& { return s.ghost2d().program; }, ghostLocations, true, false,
         false},
        ROW(glimpse3d, false, true, false),
        ROW(highlight3d, false, true, true),
        ROW(magnifier2d, true, false, false),
        ROW(splash3d, false, true, true),
        ROW(selection3d, false, true, false),
        ROW(selection2d, false, false, false),
        ROW(selectionBorderPass, false, false, false),
        ROW(selectionBorderBlit, false, false, false),
        ROW(shadow, false, false, false),
        ROW(shadowAlpha, false, false, false),
        ROW(shadowAnimated, false, false, false),
        ROW(solid3d, true, true, false),
        ROW(coloredNoShadow3d, true, false, false),
        {"pbr3d", [](Shaders& s) -> ShaderProgram& { return s.pbr3d().program; }, pbrLocations, true, true, false},
        ROW(transparentGround3d, false, true, true),
        ROW(depthMask3d, true, false, true),
        ROW(spotlight2d, false, false, false),
        {"colorKeying", [](Shaders& s) -> ShaderProgram& { return s.colorKeying().program; }, keyingLocations, false,
         false, false},
    };
    return rows;
}

bool slotHas(const TextureSlot& slot, const ShaderProgram& program) {
    for (auto& [user, location] : slot.users)
        if (user == &program) return true;
    return false;
}

GLint uniformInt(const ShaderProgram& program, i32 location) {
    GLint value = -99;
    glGetUniformiv(program.id(), location, &value);
    return value;
}

GLfloat uniformFloat(const ShaderProgram& program, i32 location) {
    GLfloat value = -99;
    glGetUniformfv(program.id(), location, &value);
    return value;
}

// The binding point of the program's block of that name, or -1 when it declares none.
GLint blockBinding(const ShaderProgram& program, const char* name) {
    const GLuint index = glGetUniformBlockIndex(program.id(), name);
    if (index == GL_INVALID_INDEX) return -1;
    GLint binding = -1;
    glGetActiveUniformBlockiv(program.id(), index, GL_UNIFORM_BLOCK_BINDING, &binding);
    return binding;
}

void checkCatalogue(Shaders& shaders, UniformBuffer& block3d, Renderer& renderer) {
    ASSERT_EQ(catalogue().size(), 30u);
    for (const ProgramRow& row : catalogue()) {
        SCOPED_TRACE(row.name);
        ShaderProgram& program = row.program(shaders);
        ASSERT_TRUE(program.isLinked());
        for (i32 location : row.locations(shaders)) EXPECT_NE(location, -1);
        EXPECT_EQ(slotHas(shaders.texSolid, program), row.solid);
        EXPECT_EQ(slotHas(shaders.texShadow, program), row.shadow);
        EXPECT_EQ(slotHas(shaders.texMask, program), row.mask);
        for (const TextureSlot* slot : {&shaders.texSolid, &shaders.texShadow, &shaders.texMask}) {
            for (auto& [user, location] : slot->users)
                if (user == &program) {
                    EXPECT_EQ(uniformInt(program, location), slot->unit) << slot->name;
                }
        }
        for (UniformBuffer* buffer :
             {shaders.fsBuffer.get(), shaders.vsBuffer.get(), &block3d, renderer.uniformBuffer2d.get()}) {
            const GLint binding = blockBinding(program, buffer->name().c_str());
            if (binding != -1) {
                EXPECT_EQ(binding, static_cast<GLint>(buffer->binding())) << buffer->name();
            }
        }
    }
}

class DrawingShadersOnContext : public VisualGl, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        start(GetParam());
        // After the renderer, whose own fallback from desktop to ES sources is logged.
        capture.emplace();
    }
    std::optional<LogCapture> capture;
};

TEST_P(DrawingShadersOnContext, EveryProgramLinksWithItsUniformsSamplersAndBlocks) {
    ASSERT_EQ(epoxy_is_desktop_gl(), !GetParam());
    checkCatalogue(*shaders, assets->uniformBlock3d(), *renderer);

    // Fixed defaults: the PBR program's lights off, sun at 1, environment on unit 3; the ghost's
    // masks on units 3 to 5.
    PbrProgram& pbr = shaders->pbr3d();
    for (auto& light : pbr.lights) EXPECT_EQ(uniformInt(pbr.program, light.enabled), 0);
    EXPECT_FLOAT_EQ(uniformFloat(pbr.program, pbr.sunIntensity), 1.0f);
    EXPECT_EQ(uniformInt(pbr.program, pbr.equirectangular), 3);
    GhostProgram& ghost = shaders->ghost2d();
    EXPECT_EQ(uniformInt(ghost.program, ghost.maskRaw), 3);
    EXPECT_EQ(uniformInt(ghost.program, ghost.maskDilated), 4);
    EXPECT_EQ(uniformInt(ghost.program, ghost.inpaint), 5);

    // The blocks hold at least what the linked programs read, in whole multiples of 16 bytes.
    for (UniformBuffer* buffer : {shaders->fsBuffer.get(), shaders->vsBuffer.get(), &assets->uniformBlock3d()})
        EXPECT_EQ(buffer->size() % 16, 0u) << buffer->name();
    EXPECT_GE(shaders->vsBuffer->size(), 80u);
    EXPECT_GE(assets->uniformBlock3d().size(), 144u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const std::string log = capture->take();
    EXPECT_EQ(countOccurrences(log, "not found"), 0) << log;
    EXPECT_EQ(countOccurrences(log, "Cannot"), 0) << log;
}

TEST_P(DrawingShadersOnContext, EveryAssetProgramLinksWithItsUniforms) {
    visual::AssetManager& a = *assets;
    const std::vector<std::pair<const char*, std::function<std::pair<ShaderProgram*, std::vector<i32>>()>>> rows{
        {"program3dColor",
         [&] {
             auto& r = a.program3dColor();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"program3dColored",
         [&] {
             auto& r = a.program3dColored();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programGrass",
         [&] {
             auto& r = a.programGrass();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programIce",
         [&] {
             auto& r = a.programIce();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programParquet",
         [&] {
             auto& r = a.programParquet();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programWood",
         [&] {
             auto& r = a.programWood();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programMono",
         [&] {
             auto& r = a.programMono();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programAnimatedBackground",
         [&] {
             auto& r = a.programAnimatedBackground();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programFill2d",
         [&] {
             auto& r = a.programFill2d();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programFilterBrightness",
         [&] {
             auto& r = a.programFilterBrightness();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programFilterContrast",
         [&] {
             auto& r = a.programFilterContrast();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programFilterWhiteBalance",
         [&] {
             auto& r = a.programFilterWhiteBalance();
             return std::pair{&r.program, locationsOf(r)};
         }},
        {"programFilterColorKey",
         [&] {
             auto& r = a.programFilterColorKey();
             return std::pair{&r.program, locationsOf(r)};
         }},
    };
    for (auto& [name, get] : rows) {
        SCOPED_TRACE(name);
        auto [program, locations] = get();
        ASSERT_TRUE(program->isLinked());
        for (i32 location : locations) EXPECT_NE(location, -1);
        const GLint binding = blockBinding(*program, "ubo_block_3d");
        if (binding != -1) {
            EXPECT_EQ(binding, static_cast<GLint>(a.uniformBlock3d().binding()));
        }
    }
    const std::string log = capture->take();
    EXPECT_EQ(countOccurrences(log, "Cannot"), 0) << log;
}

INSTANTIATE_TEST_SUITE_P(CoreAndEs, DrawingShadersOnContext, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Es" : "Core"; });

// Serves the archive's shader sources, with some files removed or replaced.
class ShaderSources {
public:
    ShaderSources(std::map<std::string, std::optional<std::string>> overrides) : overrides_(std::move(overrides)) {
        setShaderSourceReader([this](std::string_view name, std::string& text) {
            auto found = overrides_.find(std::string(name));
            if (found == overrides_.end()) return readProgramDataText(name, text);
            if (!found->second) return false;
            text = *found->second;
            return true;
        });
    }
    ~ShaderSources() { setShaderSourceReader({}); }

private:
    std::map<std::string, std::optional<std::string>> overrides_;
};

using DrawingShaders = VisualGl;

TEST_F(DrawingShaders, AMissingSourceIsReportedOnceAndLeavesTheOthersWorking) {
    ShaderSources sources({{"glsl/dynamic_drawing/3d_walls.frag.core", std::nullopt}});
    LogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(shaders->walls3d().program.isLinked());
    EXPECT_EQ(shaders->walls3d().prop, -1);
    EXPECT_TRUE(shaders->buildFailed(10));
    EXPECT_TRUE(shaders->color3d().program.isLinked());
    const std::string log = capture.take();
    EXPECT_EQ(countOccurrences(log, "Cannot find glsl/dynamic_drawing/3d_walls.frag.core"), 1) << log;
}

TEST_F(DrawingShaders, ADeclaredButUnusedSamplerIsReportedOnceAndNotRegistered) {
    const std::string unusedShadow =
        "#version 330 core\nuniform vec4 COLOR;\nuniform sampler2D tex_shadow;\n"
        "out vec4 fragColor;\nvoid main() { fragColor = COLOR; }\n";
    ShaderSources sources({{"glsl/dynamic_drawing/3d_color.frag.core", unusedShadow}});
    LogCapture capture;
    ColorProgram& program = shaders->color3d();
    shaders->color3d();
    ASSERT_TRUE(program.program.isLinked());
    EXPECT_NE(program.color, -1);
    EXPECT_FALSE(slotHas(shaders->texShadow, program.program));
    const std::string log = capture.take();
    EXPECT_EQ(countOccurrences(log, "Shader uniform tex_shadow not found"), 1) << log;
}

std::vector<float> bufferFloats(const VertexBuffer& buffer) {
    std::vector<float> values(buffer.size() / sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(buffer.size()), values.data());
    return values;
}

TEST_F(DrawingShaders, QuadsHoldTheirVertexTables) {
    struct Case {
        const char* name;
        QuadMesh& quad;
        std::vector<float> positions, texCoords;
    };
    const std::vector<float> up{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    for (const Case& c : {Case{"ground",
                               shaders->groundQuad,
                               {0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0},
                               {0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1}},
                          Case{"sprite",
                               shaders->spriteQuad,
                               {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f},
                               {1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bufferFloats(c.quad.positions), c.positions);
        EXPECT_EQ(bufferFloats(c.quad.texCoords), c.texCoords);
        EXPECT_EQ(bufferFloats(c.quad.normals), up);
        EXPECT_EQ(c.quad.positions.vertexCount(), 6u);
    }
}

TEST_F(DrawingShaders, BlocksUploadTheirBytesAtTheStart) {
    // Before anything wrote it, the fragment block sends zeros.
    std::vector<u8> bytes(shaders->fsBuffer->size(), 0xAB);
    shaders->uploadFragmentBlock();
    glBindBuffer(GL_UNIFORM_BUFFER, shaders->fsBuffer->id());
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, 20, bytes.data());
    EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + 20, 0), 20);

    shaders->vsBlock.sunDirection = {0.5f, -1, 0.25f};
    shaders->uploadVertexBlock();
    float sun[3] = {};
    glBindBuffer(GL_UNIFORM_BUFFER, shaders->vsBuffer->id());
    glGetBufferSubData(GL_UNIFORM_BUFFER, 64, 12, sun);
    EXPECT_EQ(sun[0], 0.5f);
    EXPECT_EQ(sun[1], -1.0f);
    EXPECT_EQ(sun[2], 0.25f);
    float identity[16] = {};
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, 64, identity);
    EXPECT_EQ(identity[0], 1.0f);
    EXPECT_EQ(identity[5], 1.0f);
    EXPECT_EQ(identity[1], 0.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DrawingShaders, PbrAndKeySettersChangeOnlyWhatTheyName) {
    PbrProgram& pbr = shaders->pbr3d();
    pbr.program.use();
    pbr.setPointLight(2, {1, 2, 3}, {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(uniformInt(pbr.program, pbr.lights[i].enabled), i == 2 ? 1 : 0) << i;
    pbr.program.setUniformFloat(pbr.sunIntensity, 0.25f);
    pbr.disablePointLights();
    EXPECT_EQ(uniformInt(pbr.program, pbr.lights[2].enabled), 0);
    EXPECT_FLOAT_EQ(uniformFloat(pbr.program, pbr.sunIntensity), 0.25f);
    pbr.setPointLight(0, {}, {1, 1, 1});
    pbr.resetLights();
    EXPECT_EQ(uniformInt(pbr.program, pbr.lights[0].enabled), 0);
    EXPECT_FLOAT_EQ(uniformFloat(pbr.program, pbr.sunIntensity), 1.0f);

    // A tinted colour goes to "COLOR"; the rest is the material's own.
    visual::Model::Material material;
    material.color = {1, 1, 1, 1};
    material.metallic = 0.75f;
    material.roughness = 0.3f;
    material.cutoff_distance = 42;
    pbr.setMaterial(material, Mat4::identity(), {0.5f, 0.25f, 1, 1});
    GLfloat color[4] = {};
    glGetUniformfv(pbr.program.id(), pbr.color, color);
    EXPECT_EQ(color[1], 0.25f);
    EXPECT_FLOAT_EQ(uniformFloat(pbr.program, pbr.metallic), 0.75f);
    EXPECT_FLOAT_EQ(uniformFloat(pbr.program, pbr.roughness), 0.3f);
    EXPECT_FLOAT_EQ(uniformFloat(pbr.program, pbr.cutoffDistance), 42.0f);

    ColorKeyingProgram& keying = shaders->colorKeying();
    keying.program.use();
    keying.setKey(0, {{0, 1, 0}, 0.2f});
    keying.disableKeys();
    keying.setKey(1, {{0.1f, 0.6f, 0.2f}, 0.3f});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(uniformInt(keying.program, keying.keys[i].enabled), i == 1 ? 1 : 0) << i;
    EXPECT_FLOAT_EQ(uniformFloat(keying.program, keying.keys[1].threshold), 0.3f);
}

TEST_F(DrawingShaders, LineMaskFollowsTheShineSetting) {
    Settings settings;
    settings.dynamic_drawing_lines_shine = false;
    LineMaskChoice plain = shaders->lineMaskProgram(settings, 2.0f);
    EXPECT_EQ(plain.program, &shaders->colorMask3d().program);
    EXPECT_EQ(plain.color, shaders->colorMask3d().color);
    settings.dynamic_drawing_lines_shine = true;
    LineMaskChoice shine = shaders->lineMaskProgram(settings, 2.5f);
    ColorShineProgram& record = shaders->colorMaskShine3d();
    EXPECT_EQ(shine.program, &record.program);
    EXPECT_EQ(renderer->currentProgram(), static_cast<i32>(record.program.id()));
    EXPECT_FLOAT_EQ(uniformFloat(record.program, record.time), 2.5f);
}

GLint boundTexture(GLenum unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    GLint id = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
    return id;
}

TEST_F(DrawingShaders, MaskBindingPicksItsUnit) {
    auto mask = std::make_shared<Framebuffer>(*renderer, false, false);
    ASSERT_TRUE(mask->resize({4, 4}, FramebufferFormat::Rgba, 2, false, false));
    const GLint maskTexture = static_cast<GLint>(mask->colorTexture());
    shaders->bindWhiteMask(*assets);
    const GLint white = static_cast<GLint>(assets->whiteTexture()->name());
    EXPECT_EQ(boundTexture(2), white);
    shaders->bindMask(nullptr);
    EXPECT_EQ(boundTexture(2), white);
    shaders->bindMask(mask);
    EXPECT_EQ(boundTexture(2), maskTexture);
    bindOptionalTexture(mask, 0);
    EXPECT_EQ(boundTexture(0), maskTexture);
}

TEST_F(DrawingShaders, TheSmokeModelLoadsAtItsFirstDraw) {
    TexturedMesh& smoke = shaders->smokeModel();
    EXPECT_FALSE(smoke.isLoaded());
    EXPECT_EQ(&shaders->smokeModel(), &smoke);
    shaders->colored3d().program.use();
    smoke.draw();
    EXPECT_TRUE(smoke.isLoaded());
    EXPECT_GT(smoke.mesh().vertexCount(), 0u);
    EXPECT_GT(smoke.texture().width(), 0u);
}

}  // namespace
