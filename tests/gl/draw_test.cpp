// The renderer's drawing operations, checked pixel by pixel on llvmpipe.

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

#include <epoxy/gl.h>

#include "gl_test_support.h"
#include "util/render/texture.h"

namespace {

using namespace gltest;

using DrawRect = RendererTest;

TEST_F(DrawRect, FillsExactlyItsPixels) {
    Canvas canvas(*renderer, 64, 48);
    renderer->drawRect(Red, {10, 10}, {20, 20});
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 10, 10, 20, 20), 0);
    EXPECT_EQ(canvas.at(9, 10), BlackPixel);
    EXPECT_EQ(canvas.at(30, 10), BlackPixel);
    EXPECT_EQ(canvas.at(10, 9), BlackPixel);
    EXPECT_EQ(canvas.at(10, 30), BlackPixel);
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 64, 48), 400);
}

TEST_F(DrawRect, RotatedRectTurnsAboutItsPivot) {
    Canvas canvas(*renderer, 64, 64);
    // A 20 x 4 bar turned by 90 degrees about its left end at (32, 32): it points down.
    renderer->drawRectRotated(Green, {32, 32}, {20, 4}, {0, 0.5f}, std::numbers::pi_v<float> / 2);
    canvas.read();
    EXPECT_EQ(canvas.countNot(GreenPixel, 30, 33, 4, 18), 0);
    EXPECT_EQ(canvas.at(40, 32), BlackPixel);
    EXPECT_EQ(canvas.at(32, 28), BlackPixel);
}

TEST_F(DrawRect, OutlineBarsDoNotOverlapAtTheCorners) {
    Canvas canvas(*renderer, 40, 30);
    // Half-transparent: a pixel painted twice would be brighter than the others.
    renderer->drawRectOutline({0, 1, 0, 0.5f}, {4, 4}, {20, 12}, 2);
    canvas.read();
    const Rgba edge = canvas.at(10, 4);
    EXPECT_GT(edge.g, 100);
    EXPECT_LT(edge.g, 160);
    for (auto [x, y] : {std::pair{4, 4}, {5, 5}, {23, 4}, {4, 15}, {23, 15}, {4, 8}, {22, 8}, {10, 14}}) {
        EXPECT_EQ(canvas.at(x, y), edge) << x << "," << y;
    }
    EXPECT_EQ(canvas.countNot(BlackPixel, 6, 6, 16, 8), 0);
    EXPECT_EQ(canvas.countNot(edge, 4, 4, 20, 2), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 40, 30), 2 * 20 * 2 + 2 * 8 * 2);
}

TEST_F(DrawRect, LineIsABandCentredOnTheSegment) {
    Canvas canvas(*renderer, 32, 32);
    renderer->drawLine(Blue, {0, 10}, {10, 10}, 2);
    canvas.read();
    EXPECT_EQ(canvas.countNot(BluePixel, 0, 9, 10, 2), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 32, 32), 20);
    // A vertical line, drawn from bottom to top.
    renderer->drawLine(Red, {20, 30}, {20, 20}, 4);
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 18, 20, 4, 10), 0);
    EXPECT_EQ(canvas.at(22, 25), BlackPixel);
}

using DrawCircle = RendererTest;

TEST_F(DrawCircle, DiscFillsTheCircleOfItsDiameter) {
    Canvas canvas(*renderer, 64, 64);
    renderer->drawCircle({32, 32}, 20, White, 0.001f);
    canvas.read();
    EXPECT_EQ(canvas.countNot(WhitePixel, 26, 26, 12, 12), 0);  // well inside
    EXPECT_EQ(canvas.at(32, 22), WhitePixel);                    // centre row 9.5 from the centre
    EXPECT_EQ(canvas.at(23, 23), BlackPixel);                    // the square's corner
    EXPECT_EQ(canvas.at(32, 21), BlackPixel);
    EXPECT_EQ(canvas.at(43, 32), BlackPixel);
    // About pi * 10^2 pixels.
    const int covered = 64 * 64 - canvas.countNot(WhitePixel, 0, 0, 64, 64);
    EXPECT_NEAR(covered, 314, 12);
}

TEST_F(DrawCircle, RingLeavesItsInnerDiameterEmpty) {
    Canvas canvas(*renderer, 64, 64);
    renderer->drawCircle({32, 32}, 40, Red, 0.001f, 20);
    canvas.read();
    EXPECT_EQ(canvas.countNot(BlackPixel, 26, 26, 12, 12), 0);
    EXPECT_EQ(canvas.at(32 + 14, 32), RedPixel);
    EXPECT_EQ(canvas.at(32, 32 - 15), RedPixel);
    EXPECT_EQ(canvas.at(32 + 21, 32), BlackPixel);

    GLfloat inner = -1;
    renderer->drawCircle({32, 32}, 10, Red, 0.001f, 4);
    glGetUniformfv(renderer->circleProgram.id(), renderer->circleProgramSizeInner, &inner);
    EXPECT_FLOAT_EQ(inner, 0.2f);
    renderer->drawCircle({32, 32}, 10, Red, 0.001f, 0);
    glGetUniformfv(renderer->circleProgram.id(), renderer->circleProgramSizeInner, &inner);
    EXPECT_EQ(inner, 0.0f);
}

using DrawTexture = RendererTest;

TEST_F(DrawTexture, TexturePlainTintedAndAsMask) {
    // 2 x 2 RGB texels with rows of 6 bytes: alignment 1.
    const u8 texels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    Texture texture(renderer.get());
    texture.id(*renderer, TextureFilter::Nearest, 0);
    texture.upload(texels, 2, 2, TextureFormat::RGB8, UploadOptions{1});

    Canvas canvas(*renderer, 32, 32);
    renderer->drawTexture(texture, {0, 0}, {8, 8});
    // Texture row 0 is at the quad's y = 0, the top in the canvas's projection.
    renderer->drawTextureTinted(texture, {0.5f, 1, 1, 1}, {16, 0}, {8, 8});
    const u8 coverage[] = {255, 0, 0, 255};
    Texture mask(renderer.get());
    mask.id(*renderer, TextureFilter::Nearest, 0);
    mask.upload(coverage, 2, 2, TextureFormat::R8);
    renderer->drawMask(mask, Blue, {0, 16}, {8, 8});
    canvas.read();

    EXPECT_EQ(canvas.countNot(RedPixel, 0, 0, 4, 4), 0);
    EXPECT_EQ(canvas.countNot(GreenPixel, 4, 0, 4, 4), 0);
    EXPECT_EQ(canvas.countNot(BluePixel, 0, 4, 4, 4), 0);
    EXPECT_EQ(canvas.countNot(WhitePixel, 4, 4, 4, 4), 0);
    EXPECT_EQ(canvas.at(17, 1), (Rgba{128, 0, 0, 255}));
    EXPECT_EQ(canvas.at(21, 5), (Rgba{128, 255, 255, 255}));
    EXPECT_EQ(canvas.countNot(BluePixel, 0, 16, 4, 4), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 4, 16, 4, 4), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 20, 4, 4), 0);
    EXPECT_EQ(canvas.countNot(BluePixel, 4, 20, 4, 4), 0);
}

using DrawReadback = RendererTest;

TEST_F(DrawReadback, ReadPixelOfTheWindowFromTheTopLeft) {
    StateGuard target = renderer->pushWindowTarget();
    StateGuard viewport = renderer->pushViewport(0, 0, window->width(), window->height());
    renderer->pushMatrix(Mat4::ortho(0, static_cast<float>(window->width()), static_cast<float>(window->height()), 0));
    renderer->clear(Black);
    renderer->drawRect(Green, {5, 3}, {1, 1});
    u8 r = 7, g = 7, b = 7;
    renderer->readPixel(5, 3, r, g, b);
    EXPECT_EQ((std::array<u8, 3>{r, g, b}), (std::array<u8, 3>{0, 255, 0}));
    renderer->readPixel(6, 3, r, g, b);
    EXPECT_EQ(g, 0);
    r = g = b = 7;
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {window->width(), 0}, {0, window->height()}}) {
        renderer->readPixel(x, y, r, g, b);
        EXPECT_EQ((std::array<u8, 3>{r, g, b}), (std::array<u8, 3>{7, 7, 7}));
    }
    renderer->popMatrix();
}

TEST_F(DrawReadback, ReadPixelsRgbTakesAnySizeWithoutWritingPastTheBuffer) {
    StateGuard target = renderer->pushWindowTarget();
    StateGuard viewport = renderer->pushViewport(0, 0, window->width(), window->height());
    renderer->pushMatrix(Mat4::ortho(0, static_cast<float>(window->width()), static_cast<float>(window->height()), 0));
    renderer->clear(Black);
    // The bottom-left 13 x 7 pixels: red in GL row 0 (the window's last row).
    renderer->drawRect(Red, {0, static_cast<float>(window->height() - 1)}, {13, 1});
    renderer->popMatrix();

    constexpr int w = 13, h = 7;
    std::vector<u8> buffer(w * h * 3 + 64, 0xAB);
    renderer->readPixelsRgb(buffer.data(), w, h);
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(buffer[3 * x], 255);
        EXPECT_EQ(buffer[3 * x + 1], 0);
    }
    // Row 1 starts right after row 0's 39 bytes: no padding.
    EXPECT_EQ(buffer[3 * w], 0);
    for (std::size_t i = w * h * 3; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xAB) << i;
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

}  // namespace
