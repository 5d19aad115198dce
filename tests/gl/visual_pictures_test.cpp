// Pictures of the visual library under build/test-output: drawing_programs.png, one cell per
// drawing program drawing the ground or sprite quad with fixed uniforms (white mask, cleared
// shadow map); visual_assets.png, the seven ring models lit by the PBR program with a sun and two
// point lights, the four ground materials, the seven fill patterns and the marker icons.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <functional>

#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/catalogues.h"
#include "visual/model.h"
#include "visual_gl_fixture.h"

namespace {

using namespace gltest;
using namespace dynamic_drawing;

constexpr int Cell = 128;
constexpr Vec4f Orange{1.0f, 0.55f, 0.1f, 0.9f};

class VisualPictures : public VisualGl {
protected:
    // A camera 45 degrees above the ground looking at the point, for a square cell.
    void lookAt(Vec3f eye, Vec3f target) {
        const Mat4 projection = Mat4::perspective(50.0f * 3.14159265f / 180.0f, 1.0f, 0.1f, 100.0f);
        const Mat4 view = Mat4::lookAt(eye, target, {0, 1, 0});
        assets->setCamera(projection, view, eye);
        shaders->vsBlock.lightViewProjection = Mat4::multiply(projection, view);
        shaders->vsBlock.sunDirection = {-0.3f, -1.0f, -0.4f};
        shaders->uploadVertexBlock();
    }
    // White on every unit the programs read: a cleared shadow map, no mask, plain textures.
    void bindWhite() {
        const u32 white = assets->whiteTexture()->id(*renderer, TextureFilter::Nearest, 1);
        for (u32 unit = 0; unit < 6; ++unit) renderer->bindTexture2D(unit, white);
    }
};

TEST_F(VisualPictures, DrawingPrograms) {
    constexpr int Columns = 6, Rows = 5;
    Canvas canvas(*renderer, Columns * Cell, Rows * Cell);
    renderer->clear({0.16f, 0.18f, 0.2f, 1});
    shaders->fsBlock = {static_cast<float>(Columns * Cell), static_cast<float>(Rows * Cell), 0.5f, 0, 1};
    shaders->uploadFragmentBlock();
    const Mat4 identity = Mat4::identity();
    const Shared<Texture> dots = assets->polygonFillTexture(visual::PolygonFillType::dotted);
    auto blend = renderer->pushBlendAlpha();

    // Each entry draws one program into the cell at (x, y); 3D ones get the cell as viewport.
    using Draw = std::function<void(Shaders&, int x, int y)>;
    const auto ground = [&](ShaderProgram& program, const std::function<void()>& uniforms) {
        return [&, uniforms](Shaders& s, int x, int y) {
            auto viewport = renderer->pushViewportTopLeft(x, y, Cell, Cell, canvas.height());
            lookAt({0.5f, 1.0f, 1.6f}, {0.5f, 0, 0.5f});
            program.use();
            uniforms();
            program.setUniformMat4(identity);
            s.groundQuad.draw();
        };
    };
    const auto flat = [&](ShaderProgram& program, const std::function<void()>& uniforms) {
        return [&, uniforms](Shaders&, int x, int y) {
            program.use();
            uniforms();
            renderer->drawQuadWithProgram(program, {x + 12.0f, y + 12.0f}, {Cell - 24.0f, Cell - 24.0f});
        };
    };
    Shaders& s = *shaders;
    const std::vector<Draw> draws{
        [&](Shaders& sh, int x, int y) {
            auto viewport = renderer->pushViewportTopLeft(x, y, Cell, Cell, canvas.height());
            lookAt({0.5f, 1.0f, 1.6f}, {0.5f, 0, 0.5f});
            BillboardProgram& p = sh.billboard3d();
            p.program.use();
            p.program.setUniformVec4(p.color, Orange);
            p.program.setUniformVec3(p.billboardPos, {0.5f, 0.3f, 0.5f});
            p.program.setUniformVec2(p.billboardSize, {0.8f, 0.6f});
            sh.spriteQuad.draw();
        },
        ground(s.color3d().program, [&] { s.color3d().program.setUniformVec4(s.color3d().color, Orange); }),
        ground(s.colorAnimated3d().program,
               [&] {
                   auto& p = s.colorAnimated3d();
                   p.program.setUniformVec4(p.color, {0.3f, 0.8f, 1, 1});
                   p.program.setUniformFloat(p.fadeIn, 0.8f);
                   p.program.setUniformFloat(p.fadeOut, 0.2f);
                   p.program.setUniformInt(p.enableMask, 1);
               }),
        ground(s.colored3d().program, [&] { s.colored3d().program.setUniformVec4(s.colored3d().color, Orange); }),
        ground(s.coloredMask3d().program,
               [&] {
                   s.coloredMask3d().program.setUniformVec4(s.coloredMask3d().color, {0.4f, 1, 0.4f, 0.8f});
               }),
        ground(s.colorMask3d().program,
               [&] {
                   s.colorMask3d().program.setUniformVec4(s.colorMask3d().color, {1, 1, 0.3f, 0.8f});
               }),
        ground(s.colorMaskShine3d().program,
               [&] {
                   auto& p = s.colorMaskShine3d();
                   p.program.setUniformVec4(p.color, {0.2f, 0.5f, 1, 1});
                   p.program.setUniformFloat(p.time, 0.6f);
               }),
        flat(s.desaturate2d().program,
             [&] {
                 s.desaturate2d().program.setUniformVec4(s.desaturate2d().color, {1, 1, 1, 1});
             }),
        ground(s.objBillboardBg3d().program,
               [&] {
                   auto& p = s.objBillboardBg3d();
                   p.program.setUniformVec3(p.gradient1, {0.2f, 0.4f, 0.9f});
                   p.program.setUniformVec3(p.gradient2, {0.05f, 0.1f, 0.3f});
                   p.program.setUniformVec3(p.params, {0.15f, 0.9f, 1.0f});
               }),
        ground(s.polygon3d().program,
               [&] {
                   auto& p = s.polygon3d();
                   dots->bind(0);
                   p.program.setUniformVec4(p.colorFill, {1, 0.3f, 0.3f, 0.9f});
                   p.program.setUniformFloat(p.fillFrequency, 2.0f);
                   p.program.setUniformInt(p.withShadow, 1);
               }),
        ground(s.walls3d().program,
               [&] {
                   auto& p = s.walls3d();
                   p.program.setUniformFloat(p.prop, 1);
                   p.program.setUniformVec3(p.color, {0.9f, 0.9f, 1});
                   p.program.setUniformFloat(p.cutFrom, 0);
                   p.program.setUniformFloat(p.cutTo, 1);
                   p.program.setUniformFloat(p.time, 0.3f);
                   p.program.setUniformInt(p.style, 1);
                   p.program.setUniformFloat(p.opacity, 0.9f);
               }),
        flat(s.ghost2d().program,
             [&] {
                 auto& p = s.ghost2d();
                 p.program.setUniformVec4(p.sourceXywh, {0, 0, 1, 1});
                 p.program.setUniformInt(p.targetMode, 1);
                 p.program.setUniformVec4(p.sourceColor, {0.6f, 0.3f, 1, 1});
                 p.program.setUniformInt(p.ghostShown, 1);
                 p.program.setUniformFloat(p.alpha, 0.9f);
             }),
        ground(s.glimpse3d().program,
               [&] {
                   auto& p = s.glimpse3d();
                   p.program.setUniformFloat(p.angleMul, 1.2f);
                   p.program.setUniformVec4(p.color, {1, 1, 0.6f, 0.8f});
                   p.program.setUniformFloat(p.time, 0.1f);
                   p.program.setUniformInt(p.wavesEnabled, 1);
                   p.program.setUniformInt(p.solid, 0);
               }),
        [&](Shaders& sh, int x, int y) {
            // The cone's attribute 1 is an integer segment flag: the quad gives the bottom ring's 0.
            auto viewport = renderer->pushViewportTopLeft(x, y, Cell, Cell, canvas.height());
            lookAt({0.5f, 1.0f, 1.6f}, {0.5f, 0, 0.5f});
            ColorProgram& p = sh.highlight3d();
            p.program.use();
            p.program.setUniformVec4(p.color, Orange);
            p.program.setUniformMat4(identity);
            sh.groundQuad.vertexArray.bind();
            glDisableVertexAttribArray(1);
            glVertexAttribI4i(1, 0, 0, 0, 0);
            sh.groundQuad.draw();
            glEnableVertexAttribArray(1);
        },
        flat(s.magnifier2d().program,
             [&] {
                 auto& p = s.magnifier2d();
                 p.program.setUniformVec4(p.sourceXywh, {0, 0, 1, 1});
                 p.program.setUniformFloat(p.fade, 1);
                 p.program.setUniformInt(p.zoomMode, 0);
                 p.program.setUniformInt(p.fisheyeEffect, 1);
                 p.program.setUniformInt(p.shape, 0);
             }),
        ground(s.splash3d().program,
               [&] {
                   auto& p = s.splash3d();
                   p.program.setUniformFloat(p.cutoff, 0.6f);
                   p.program.setUniformVec4(p.color, {0.5f, 0.8f, 1, 1});
               }),
        ground(s.selection3d().program,
               [&] {
                   auto& p = s.selection3d();
                   p.program.setUniformVec4(p.color, {1, 1, 1, 1});
                   p.program.setUniformFloat(p.phase, 0.25f);
                   p.program.setUniformInt(p.hoverMode, 0);
               }),
        flat(s.selection2d().program,
             [&] {
                 auto& p = s.selection2d();
                 p.program.setUniformVec4(p.color, {1, 1, 1, 1});
                 p.program.setUniformFloat(p.phase, 0.25f);
                 p.program.setUniformInt(p.hoverMode, 0);
             }),
        flat(s.selectionBorderPass().program, [] {}),
        flat(s.selectionBorderBlit().program,
             [&] { s.selectionBorderBlit().program.setUniformFloat(s.selectionBorderBlit().opacity, 0.7f); }),
        ground(s.shadow().program, [] {}),
        ground(s.shadowAlpha().program, [] {}),
        ground(s.shadowAnimated().program,
               [&] {
                   s.shadowAnimated().program.setUniformFloat(s.shadowAnimated().fadeIn, 0.7f);
                   s.shadowAnimated().program.setUniformFloat(s.shadowAnimated().fadeOut, 0.0f);
               }),
        ground(s.solid3d().program, [] {}),
        ground(s.coloredNoShadow3d().program,
               [&] {
                   s.coloredNoShadow3d().program.setUniformVec4(s.coloredNoShadow3d().color, {0.7f, 0.9f, 1, 1});
               }),
        ground(s.pbr3d().program,
               [&] {
                   auto& p = s.pbr3d();
                   visual::Model::Material material;
                   material.metallic = 0.2f;
                   material.roughness = 0.4f;
                   p.setMaterial(material, identity, {0.9f, 0.2f, 0.2f, 1});
                   p.setSunDirection({-0.3f, -1, -0.4f});
                   p.setPointLight(0, {0.5f, 1.0f, 0.5f}, {0.4f, 0.4f, 1});
               }),
        ground(s.transparentGround3d().program, [] {}),
        ground(s.depthMask3d().program, [] {}),
        flat(s.spotlight2d().program,
             [&] {
                 auto& p = s.spotlight2d();
                 p.program.setUniformFloat(p.aspectRatio, 1);
                 p.program.setUniformVec3(p.color, {0, 0, 0});
                 p.program.setUniformFloat(p.intensity, 0.8f);
                 p.program.setUniformVec2(p.spotPosition, {0.5f, 0.5f});
                 p.program.setUniformFloat(p.size, 0.3f);
             }),
        [&](Shaders& sh, int x, int y) {
            // The keying program maps its quad by M alone: the cell is its viewport.
            auto viewport = renderer->pushViewportTopLeft(x + 12, y + 12, Cell - 24, Cell - 24, canvas.height());
            ColorKeyingProgram& p = sh.colorKeying();
            p.program.use();
            p.disableKeys();
            p.setKey(0, {{1, 1, 1}, 0.2f});
            p.program.setUniformFloat(p.blurIntensity, 1);
            p.program.setUniformFloat(p.smoothness, 0.1f);
            renderer->drawQuadWithProgram(p.program, {-1, -1}, {2, 2});
        },
    };
    ASSERT_EQ(draws.size(), 30u);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        bindWhite();
        if (i == 7 || i == 11 || i == 14 || i == 18 || i == 19) dots->bind(0);
        const int x = static_cast<int>(i % Columns) * Cell, y = static_cast<int>(i / Columns) * Cell;
        draws[i](*shaders, x, y);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    canvas.read();
    canvas.savePng("drawing_programs.png");
    // The see-through ground shows only shadows and the depth mask only masked pixels: with a
    // cleared shadow map and a white mask both draw nothing. Every other cell shows its program.
    const Rgba background = canvas.at(1, 1);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const int x = static_cast<int>(i % Columns) * Cell, y = static_cast<int>(i / Columns) * Cell;
        const int drawn = canvas.countNotRgb(background, x, y, Cell, Cell);
        if (i == 26 || i == 27) {
            EXPECT_EQ(drawn, 0) << "cell " << i;
        } else {
            EXPECT_GT(drawn, 100) << "cell " << i;
        }
    }
}

TEST_F(VisualPictures, VisualAssets) {
    constexpr int Width = 7 * Cell, Height = 4 * Cell;
    Canvas canvas(*renderer, Width, Height);
    renderer->clear({0.16f, 0.18f, 0.2f, 1});
    auto blend = renderer->pushBlendAlpha();
    shaders->fsBlock = {0, 0, 0.5f, 0, 0};
    shaders->uploadFragmentBlock();

    // Row 1: the ring models, lit by the sun and two point lights.
    glEnable(GL_CULL_FACE);
    PbrProgram& pbr = shaders->pbr3d();
    const Vec4f tints[7] = {{1, 1, 1, 1},        {1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.4f, 1}, {0.3f, 0.6f, 1, 1},
                            {1, 0.85f, 0.2f, 1}, {0.3f, 1, 0.9f, 1}, {1, 0.5f, 1, 1}};
    for (int i = 0; i < visual::RingShapeCount; ++i) {
        auto viewport = renderer->pushViewportTopLeft(i * Cell, 0, Cell, Cell, Height);
        lookAt({0, 1.0f, 1.0f}, {0, 0, 0});
        bindWhite();
        assets->defaultSkymapTexture()->bind(3);
        const Shared<visual::Model> ring = assets->ringModel(static_cast<visual::RingShape>(i));
        ASSERT_TRUE(ring->isLoaded()) << i;
        pbr.program.use();
        pbr.resetLights();
        pbr.setSunDirection({-0.3f, -1, -0.4f});
        pbr.setPointLight(0, {1, 1, 1}, {1, 0.6f, 0.3f});
        pbr.setPointLight(1, {-1, 0.8f, 0.5f}, {0.3f, 0.5f, 1});
        ring->draw({}, [&](visual::Model::DrawContext& context) {
            const Vec4f c = context.material ? context.material->color : Vec4f{1, 1, 1, 1};
            pbr.setMaterial(context.material ? *context.material : visual::Model::Material{}, Mat4::identity(),
                            {c.x * tints[i].x, c.y * tints[i].y, c.z * tints[i].z, c.w * tints[i].w});
        });
    }
    glDisable(GL_CULL_FACE);

    // Row 2: the four ground materials on the unit quad.
    Mat4 centred = Mat4::identity();
    Mat4::translate(centred, Vec3f{-0.5f, 0, -0.5f});
    for (int i = 0; i < 4; ++i) {
        auto viewport = renderer->pushViewportTopLeft(i * Cell, Cell, Cell, Cell, Height);
        lookAt({0, 0.9f, 0.9f}, {0, 0, 0});
        bindWhite();
        ShaderProgram* program = nullptr;
        switch (i) {
            case 0: {
                visual::GrassProgram& grass = assets->programGrass();
                grass.program.use();
                grass.program.setUniformVec3(grass.color, {0.2f, 0.55f, 0.2f});
                grass.program.setUniformVec4(grass.texLinesColor, {1, 1, 1, 0});
                program = &grass.program;
                break;
            }
            case 1: program = &assets->programParquet().program; break;
            case 2: program = &assets->programWood().program; break;
            default: {
                program = &assets->programIce().program;
                assets->transparentTexture()->bind(0);
            }
        }
        program->use();
        program->setUniformMat4(centred);
        assets->drawUnitQuad();
    }

    // Row 3: the seven fill patterns, white on the background; row 4: the twelve marker icons.
    for (int type = 1; type <= 7; ++type) {
        const Shared<Texture> pattern = assets->polygonFillTexture(static_cast<visual::PolygonFillType>(type));
        ASSERT_TRUE(pattern);
        if (type != 1) {
            EXPECT_GT(pattern->width(), 0u) << type;
        }
        renderer->drawTextureTinted(*pattern, {0.95f, 0.95f, 0.95f, 1}, {(type - 1) * Cell + 8.0f, 2 * Cell + 8.0f},
                                    {Cell - 16.0f, Cell - 16.0f});
    }
    int column = 0;
    for (std::string_view marker : visual::markerNames()) {
        const Shared<Texture> icon = assets->textureCache().get(ImageSource{visual::markerIconPath(marker), false},
                                                                TextureFilter::Linear, true, 0);
        ASSERT_TRUE(icon && icon->width() > 0) << marker;
        renderer->drawTexture(*icon, {column * (Width / 12.0f) + 8.0f, 3 * Cell + 24.0f}, {56, 56});
        ++column;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    canvas.read();
    canvas.savePng("visual_assets.png");
    const Rgba background = canvas.at(1, Height - 2);
    for (int i = 0; i < 7; ++i) EXPECT_GT(canvas.countNotRgb(background, i * Cell, 0, Cell, Cell), 300) << "ring " << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(canvas.countNotRgb(background, i * Cell, Cell, Cell, Cell), 3000) << "ground " << i;
}

}  // namespace
