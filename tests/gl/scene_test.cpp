// One scene with every drawing primitive, rendered multisampled, probed and written as
// build/test-output/renderer_scene.png to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "gl_test_support.h"
#include "util/image/codec.h"
#include "util/render/polyline.h"
#include "util/render/shape.h"
#include "util/render/soft_shapes.h"
#include "util/render/texture.h"

namespace {

using namespace gltest;

constexpr float Pi = std::numbers::pi_v<float>;

// Rows top-down, for a picture file.
Image flipped(const Image& bottomUp) {
    Image out = image::allocate(bottomUp.width, bottomUp.height, bottomUp.format);
    const int rowBytes = bottomUp.width * image::bytesPerPixel(bottomUp.format);
    for (int y = 0; y < bottomUp.height; ++y) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.stride,
                    bottomUp.pixels.data() + static_cast<std::size_t>(bottomUp.height - 1 - y) * bottomUp.stride,
                    static_cast<std::size_t>(rowBytes));
    }
    return out;
}

Rgba rgbAt(const Image& topDown, int x, int y) {
    const u8* p = topDown.pixels.data() + static_cast<std::size_t>(y) * topDown.stride + x * 3;
    return {p[0], p[1], p[2], 255};
}

std::vector<Vec2f> starTriangles(Vec2f centre, float outer, float inner, int points) {
    std::vector<Vec2f> triangles;
    for (int i = 0; i < 2 * points; ++i) {
        const float a0 = Pi * static_cast<float>(i) / static_cast<float>(points) - Pi / 2;
        const float a1 = Pi * static_cast<float>(i + 1) / static_cast<float>(points) - Pi / 2;
        const float r0 = i % 2 == 0 ? outer : inner;
        const float r1 = i % 2 == 0 ? inner : outer;
        triangles.push_back(centre);
        triangles.push_back(centre + Vec2f{std::cos(a0), std::sin(a0)} * r0);
        triangles.push_back(centre + Vec2f{std::cos(a1), std::sin(a1)} * r1);
    }
    return triangles;
}

using DrawScene = RendererTest;

TEST_F(DrawScene, EveryPrimitiveInOnePicture) {
    constexpr int W = 480, H = 320;
    Canvas canvas(*renderer, W, H, true);
    ASSERT_TRUE(canvas.framebuffer().isMultisampled());
    renderer->clear({0.12f, 0.13f, 0.16f, 1});

    // A panel with a soft shadow and a glow line.
    Geometry shadow;
    shadow.setSize({200, 120});
    shadow.setColor({0, 0, 0, 0.8f});
    shadow.setRadius(16);
    shadow.setFeather(16);
    shadow.draw(*renderer, Mat4::translateScale({24, 28}, {1, 1}));
    Geometry panel;
    panel.setSize({200, 120});
    panel.setColor({0.85f, 0.87f, 0.9f, 1});
    panel.setRadius(12);
    panel.draw(*renderer, Mat4::translateScale({20, 20}, {1, 1}));

    // Solid rectangles, an outline, a rotated rectangle and lines.
    renderer->drawRect(Red, {240, 20}, {40, 40});
    renderer->drawRect(Green, {290, 20}, {40, 40});
    renderer->drawRect(Blue, {340, 20}, {40, 40});
    renderer->drawRectOutline({1, 0.85f, 0.2f, 1}, {236, 16}, {148, 48}, 2);
    renderer->drawRectRotated({0.9f, 0.4f, 0.1f, 1}, {430, 40}, {40, 14}, {0.5f, 0.5f}, Pi / 6);
    for (int i = 0; i < 8; ++i) {
        const float angle = Pi * static_cast<float>(i) / 8;
        const Vec2f from{110, 80};
        renderer->drawLine({0.2f, 0.3f, 0.9f, 1}, from, from + Vec2f{std::cos(angle), -std::sin(angle)} * 50, 2);
    }

    // Discs and rings with a one-pixel soft edge.
    renderer->drawCircle({270, 110}, 50, {0.95f, 0.3f, 0.5f, 1}, 1.0f / 50);
    renderer->drawCircle({340, 110}, 50, {0.3f, 0.9f, 0.7f, 1}, 1.0f / 50, 30);
    renderer->drawCircle({410, 110}, 30, White, 1.0f / 30, 24);

    // A checkerboard texture, plain and tinted, and a gradient mask.
    std::vector<u8> checker(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool light = (x + y) % 2 == 0;
            u8* p = checker.data() + (y * 8 + x) * 4;
            p[0] = light ? 250 : 40, p[1] = light ? 250 : 40, p[2] = light ? 250 : 90, p[3] = 255;
        }
    }
    Texture texture(renderer.get());
    texture.id(*renderer, TextureFilter::Nearest, 0);
    texture.upload(checker.data(), 8, 8, TextureFormat::RGBA8);
    renderer->drawTexture(texture, {20, 160}, {64, 64});
    renderer->drawTextureTinted(texture, {1, 0.6f, 0.2f, 1}, {92, 160}, {64, 64});
    renderer->drawTextureRotated(texture, {200, 192}, {48, 48}, {0.5f, 0.5f}, Pi / 8);
    std::vector<u8> gradient(64);
    for (int x = 0; x < 64; ++x) gradient[x] = static_cast<u8>(x * 4);
    Texture mask(renderer.get());
    mask.id(*renderer, TextureFilter::Linear, 0);
    mask.upload(gradient.data(), 64, 1, TextureFormat::R8);
    renderer->drawMask(mask, {0.4f, 1, 0.4f, 1}, {20, 232}, {136, 16});

    // Colour shapes.
    const Vec2f triangle[] = {{250, 160}, {300, 230}, {240, 230}};
    Shape shape;
    shape.setTriangles(triangle);
    shape.setColor({1, 0.8f, 0, 1});
    shape.drawColored(*renderer, Mat4::identityMatrix);
    const Vec2f corners[] = {{310, 230}, {360, 160}, {380, 230}};
    const Vec4f colors[] = {Red, Green, Blue};
    MulticolorShape multicolor;
    multicolor.setData(corners, colors);
    multicolor.draw(*renderer, Mat4::identityMatrix);

    // A filled star with its rim, a translucent square, strokes.
    Polyline star;
    star.setTriangles(starTriangles({430, 195}, 36, 15, 5));
    star.setColor({1, 0.85f, 0.1f, 1});
    star.draw(*renderer, Mat4::identityMatrix, 1);
    Polyline veil;
    const Vec2f square[] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    veil.setTriangles(square);
    veil.setColor({0.3f, 0.6f, 1, 0.5f});
    veil.draw(*renderer, Mat4::translateScale({120, 190}, {60, 60}), 1);
    LineSegment segment;
    segment.setColor({0.6f, 0.2f, 0.9f, 1});
    segment.setEnds({180, 300}, {260, 260});
    segment.setThickness(6);
    segment.draw(*renderer, 1);
    std::vector<Vec2f> wave;
    for (int i = 0; i <= 40; ++i) {
        const float x = 270 + static_cast<float>(i) * 4;
        wave.push_back({x, 280 + 18 * std::sin(static_cast<float>(i) / 40 * 2 * Pi)});
    }
    SmoothLineStrip smooth;
    smooth.setColor({0.2f, 0.9f, 1, 1});
    smooth.setWidth(4);
    smooth.setPoints(wave);
    smooth.draw(*renderer, Mat4::identityMatrix, 1);
    const Vec2f zigzag[] = {{20, 300}, {45, 265}, {70, 300}, {95, 265}, {120, 300}, {145, 265}, {170, 300}};
    LineStrip strip;
    strip.setColor({1, 0.4f, 0.3f, 1});
    strip.setWidth(3);
    strip.setPoints(zigzag);
    strip.draw(*renderer, Mat4::identityMatrix);
    FeatheredLine glow;
    const Vec2f glowPoints[] = {{30, 130}, {100, 110}, {200, 130}};
    glow.setColor({1, 0.5f, 0, 1});
    glow.setPoints(glowPoints);
    glow.draw(*renderer, Mat4::identityMatrix, 5);

    // A framebuffer of its own, copied into the corner.
    Framebuffer inset(*renderer);
    ASSERT_TRUE(inset.resize({40, 40}, FramebufferFormat::Rgba, 1, false, false));
    inset.clear(true, false, {0.1f, 0.1f, 0.1f, 1});
    {
        StateGuard onInset = renderer->pushFramebuffer(&inset);
        StateGuard viewport = renderer->pushViewport(0, 0, 40, 40);
        renderer->pushMatrix(Mat4::ortho(0, 40, 40, 0));
        renderer->drawCircle({20, 20}, 30, {1, 0.2f, 0.2f, 1}, 1.0f / 30);
        renderer->drawRect(White, {5, 5}, {10, 10});
        renderer->popMatrix();
    }
    renderer->blitRegion(&inset, &canvas.framebuffer(), {0, 0}, {40, 40}, {W - 44, H - 44}, {W - 4, H - 4}, false);

    const Image picture = flipped(canvas.framebuffer().readImage());
    ASSERT_EQ(picture.width, W);
    ASSERT_EQ(picture.height, H);
    const std::string path = outputDirectory() + "/renderer_scene.png";
    ASSERT_TRUE(image::saveSurfacePng(picture, path)) << path;

    EXPECT_EQ(rgbAt(picture, 260, 40), RedPixel);
    EXPECT_EQ(rgbAt(picture, 310, 40), GreenPixel);
    EXPECT_EQ(rgbAt(picture, 360, 40), BluePixel);
    EXPECT_EQ(rgbAt(picture, 270, 110), (Rgba{242, 76, 128, 255}));
    EXPECT_EQ(rgbAt(picture, 340, 110), (Rgba{31, 33, 41, 255}));  // the ring's hole shows the background
    EXPECT_EQ(rgbAt(picture, 22, 162), (Rgba{250, 250, 250, 255}));  // the checkerboard's first cell
    EXPECT_EQ(rgbAt(picture, 30, 162), (Rgba{40, 40, 90, 255}));
    EXPECT_EQ(rgbAt(picture, 94, 162), (Rgba{250, 150, 50, 255}));
    EXPECT_EQ(rgbAt(picture, 100, 80), (Rgba{217, 222, 230, 255}));  // the panel
    EXPECT_EQ(rgbAt(picture, W - 44 + 7, H - 44 + 7), WhitePixel);    // the inset's square, right way up
}

}  // namespace
