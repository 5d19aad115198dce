// A picture of the ring, splash and walls visuals and the point editor's handles
// (build/test-output/ring_splash_walls.png): the seven ring shapes with glow and fill, a splash
// half-way through its range, the eight wall styles along one path, and handles with one hovered.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "gui/animation/animation_context.h"
#include "util/render/texture.h"
#include "visual/camera_pose.h"
#include "visual/point_editor.h"
#include "visual/ring_renderer.h"
#include "visual/ring_settings.h"
#include "visual/splash_visual.h"
#include "visual/sprite_drawer.h"
#include "visual/walls_visual.h"
#include "visual_gl_fixture.h"

namespace {

using namespace gltest;

constexpr int PictureCell = 160;

class VisualsPicture : public VisualGl {
protected:
    // A camera above and in front of the target for a viewport of the aspect.
    CameraPose lookAt(Vec3f eye, Vec3f target, float aspect) {
        CameraPose pose;
        pose.setPosition(eye);
        const Mat4 projection = Mat4::perspective(0.8f, aspect, 0.1f, 200.0f);
        const Mat4 view = Mat4::lookAt(eye, target, {0, 1, 0});
        assets->setCamera(projection, view, eye);
        shaders->vsBlock.lightViewProjection = Mat4::multiply(projection, view);
        shaders->vsBlock.sunDirection = {-0.3f, -1.0f, -0.4f};
        shaders->uploadVertexBlock();
        return pose;
    }
    void bindWhite() {
        const u32 white = assets->whiteTexture()->id(*renderer, TextureFilter::Nearest, 1);
        for (u32 unit = 0; unit < 6; ++unit) renderer->bindTexture2D(unit, white);
    }
};

TEST_F(VisualsPicture, RingsSplashWallsAndHandles) {
    constexpr int Width = 7 * PictureCell, Height = 3 * PictureCell;
    Canvas canvas(*renderer, Width, Height);
    renderer->clear({0.1f, 0.22f, 0.12f, 1});
    auto blend = renderer->pushBlendAlpha();
    shaders->fsBlock = {0, 0, 0.5f, 0, 0};
    shaders->uploadFragmentBlock();

    // Row 1: the seven shapes, glowing and filled, the ring spun a little.
    gui::AnimationContext context;
    i32 offset = 0;
    visual::RingSettings settings(context, &offset);
    for (int i = 0; i < visual::RingShapeCount; ++i) {
        auto viewport = renderer->pushViewportTopLeft(i * PictureCell, 0, PictureCell, PictureCell, Height);
        const CameraPose camera = lookAt({0, 3.2f, 3.2f}, {0, 0, 0}, 1);
        bindWhite();
        settings.shape = static_cast<visual::RingShape>(i);
        visual::RingRenderer ring = visual::RingRenderer::fromSettings(settings);
        ring.fillColor = Vec3f{0.3f, 0.6f, 1.0f};
        ring.draw({*assets, *shaders, 0.4f, camera, {0, 0, 0}, 1});
    }

    // Row 2: a splash half-way (eight ripples over two seconds at one second), then the walls.
    {
        auto viewport = renderer->pushViewportTopLeft(0, PictureCell, PictureCell, PictureCell, Height);
        lookAt({0, 5, 5}, {0, 0, 0}, 1);
        bindWhite();
        visual::SplashSettings splash;
        splash.frequency.set(4);
        splash.rippleColor.set({0.7f, 0.9f, 1});
        splash.rippleSize.set(8);
        visual::SplashRenderer::fromSettings(splash, 2).draw({*shaders, {0, 0, 0}, 1, 0, 2, 1});
    }
    {
        auto viewport = renderer->pushViewportTopLeft(PictureCell, PictureCell, 6 * PictureCell, PictureCell, Height);
        lookAt({8, 2.2f, 4.2f}, {8, 0.6f, 0}, 6);
        bindWhite();
        std::vector<Vec2f> path;
        for (int i = 0; i <= visual::WallStyleCount; ++i) path.push_back({2.0f * i, i % 2 ? -0.6f : 0.6f});
        visual::WallsSettings walls;
        walls.enabled.set(true);
        walls.opacity.set(0.85f);
        const Vec3f colors[] = {{1, 1, 1},       {1, 0.5f, 0.1f}, {0.3f, 0.7f, 1},    {1, 1, 0.3f},
                                {0.6f, 1, 0.6f}, {1, 0.4f, 1},    {0.9f, 0.9f, 0.9f}, {0.5f, 0.8f, 1}};
        for (int i = 0; i < visual::WallStyleCount; ++i) {
            walls.style = static_cast<visual::WallStyle>(i);
            walls.color.set(colors[i]);
            visual::WallsRenderer().draw({*shaders,
                                          *assets,
                                          walls,
                                          std::span(path).subspan(static_cast<std::size_t>(i), 2),
                                          1.3f,
                                          false,
                                          1,
                                          {0, 0},
                                          nullptr});
        }
    }

    // Row 3: handles of five points, the middle one hovered.
    {
        auto viewport = renderer->pushViewportTopLeft(0, 2 * PictureCell, 3 * PictureCell, PictureCell, Height);
        lookAt({4, 4, 5}, {4, 0, 0}, 3);
        bindWhite();
        std::vector<GenericVec::Vec2<float>> points{{0, 0}, {2, -1}, {4, 0}, {6, 1}, {8, 0}};
        visual::PointEditor editor;
        editor.setPoints(points.data(), points.size());
        editor.setSize(1.0f);
        editor.onMove({4.1f, 0.1f}, nullptr);
        ASSERT_TRUE(editor.hoveredIndex());
        editor.draw3D(*assets);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    canvas.read();
    canvas.savePng("ring_splash_walls.png");
    const Rgba background = canvas.at(Width - 1, Height - 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_GT(canvas.countNotRgb(background, i * PictureCell, 0, PictureCell, PictureCell), 300) << "ring " << i;
    EXPECT_GT(canvas.countNotRgb(background, 0, PictureCell, PictureCell, PictureCell), 300) << "splash";
    for (int i = 1; i < 7; ++i)
        EXPECT_GT(canvas.countNotRgb(background, i * PictureCell, PictureCell, PictureCell, PictureCell), 300)
            << "walls " << i;
    EXPECT_GT(canvas.countNotRgb(background, 0, 2 * PictureCell, 3 * PictureCell, PictureCell), 300) << "handles";
}

// The sprites a drawing would draw, recorded.
struct RecordedSprites : visual::SpriteDrawer {
    struct Sprite {
        Vec4f color;
        Vec3f position;
        Vec2f size;
    };
    void drawSprite(const Texture&, Vec4f color, Vec3f position, Vec2f size) override {
        sprites.push_back({color, position, size});
    }
    std::vector<Sprite> sprites;
};

TEST_F(VisualsPicture, GlowAtTheGrowingFrontAndHandleSprites) {
    Canvas canvas(*renderer, 64, 64);
    lookAt({0, 5, 5}, {0, 0, 0}, 1);
    visual::WallsSettings walls;
    walls.height.set(2);
    const std::vector<Vec2f> path{{0, 0}, {4, 0}, {4, 2}};
    RecordedSprites glow;
    visual::WallsRenderer().draw({*shaders, *assets, walls, path, 0, false, 0.5f, {0, 0}, &glow});
    ASSERT_EQ(glow.sprites.size(), 3u);
    // At progress 0.5 the glow is at full strength 1, at half the height over the front (4, 1).
    EXPECT_EQ(glow.sprites[0].position, (Vec3f{4, 1, 1}));
    EXPECT_FLOAT_EQ(glow.sprites[0].color.w, 0.3f);
    EXPECT_EQ(glow.sprites[0].size, (Vec2f{20, 20}));
    EXPECT_FLOAT_EQ(glow.sprites[1].color.w, 0.4f);
    EXPECT_EQ(glow.sprites[2].size, (Vec2f{1, 2.4f}));
    glow.sprites.clear();
    visual::WallsRenderer().draw({*shaders, *assets, walls, path, 0, false, 0, {0, 0}, &glow});
    EXPECT_TRUE(glow.sprites.empty());

    // Handles: a shine under every point, the hovered one again, then every point's handle.
    std::vector<GenericVec::Vec2<float>> points{{0, 0}, {3, 0}};
    visual::PointEditor editor;
    editor.setPoints(points.data(), points.size());
    editor.setOrigin({10, 5});
    editor.onMove({13, 5}, nullptr);
    RecordedSprites handles;
    editor.draw(handles, *assets);
    ASSERT_EQ(handles.sprites.size(), 5u);
    EXPECT_EQ(handles.sprites[1].position, (Vec3f{13, 0, 5}));
    EXPECT_EQ(handles.sprites[2].position, (Vec3f{13, 0, 5}));
    EXPECT_EQ(handles.sprites[2].size, (Vec2f{1.4f, 1.4f}));
    EXPECT_EQ(handles.sprites[4].color, (Vec4f{1, 1, 1, 0.9f}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
