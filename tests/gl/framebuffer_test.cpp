// Framebuffer storage, read-backs, multisampling and blits.

#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include <epoxy/gl.h>

#include "gl_test_support.h"
#include "util/render/texture.h"

namespace {

using namespace gltest;

using FramebufferStorage = RendererTest;

TEST_F(FramebufferStorage, SidesOutsideOneTo16384AreRefusedAndKeepTheOldStorage) {
    Framebuffer framebuffer(*renderer);
    ASSERT_TRUE(framebuffer.resize({16, 16}, FramebufferFormat::Rgba, 1, false, false));
    const u32 fbo = framebuffer.fbo();
    EXPECT_FALSE(framebuffer.resize({0, 100}, FramebufferFormat::Rgba, 1, false, false));
    EXPECT_FALSE(framebuffer.resize({16385, 10}, FramebufferFormat::Rgba, 1, false, false));
    EXPECT_EQ(framebuffer.fbo(), fbo);
    EXPECT_EQ(framebuffer.size(), (GenericVec::Vec2<u32>{16, 16}));
    EXPECT_TRUE(framebuffer.isCreated());
    EXPECT_TRUE(framebuffer.resize({16384, 1}, FramebufferFormat::Red, 1, false, false));
    EXPECT_TRUE(framebuffer.resize({1, 16384}, FramebufferFormat::Red, 1, false, false));
}

TEST_F(FramebufferStorage, TheSameParametersMakeNoNewStorageWhateverTheFloatFlag) {
    Framebuffer framebuffer(*renderer);
    ASSERT_TRUE(framebuffer.resize({8, 4}, FramebufferFormat::Rgba, 2, false, true));
    const u32 fbo = framebuffer.fbo();
    const u32 texture = framebuffer.colorTexture();
    EXPECT_FALSE(framebuffer.resize({8, 4}, FramebufferFormat::Rgba, 2, true, true));
    EXPECT_EQ(framebuffer.fbo(), fbo);
    EXPECT_EQ(framebuffer.colorTexture(), texture);
    EXPECT_TRUE(framebuffer.resize({8, 4}, FramebufferFormat::Rgba, 2, false, false));
    EXPECT_FALSE(framebuffer.hasDepth());
}

TEST_F(FramebufferStorage, AnIncompleteFramebufferIsReleasedAndTriedAgainLater) {
    Framebuffer framebuffer(*renderer);
    overrideFramebufferStatusForTesting(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT);
    EXPECT_FALSE(framebuffer.resize({8, 8}, FramebufferFormat::Rgba, 1, false, false));
    overrideFramebufferStatusForTesting(0);
    EXPECT_FALSE(framebuffer.isCreated());
    EXPECT_EQ(framebuffer.fbo(), 0u);
    EXPECT_EQ(framebuffer.colorTexture(), 0u);
    // Binding a released framebuffer binds nothing; the same size can be asked again.
    EXPECT_TRUE(framebuffer.resize({8, 8}, FramebufferFormat::Rgba, 1, false, false));
    EXPECT_TRUE(framebuffer.isCreated());
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);  // resize restored the previous binding
}

TEST_F(FramebufferStorage, ClearWithoutFlagsOnlySetsTheClearColour) {
    Canvas canvas(*renderer, 4, 4);
    canvas.framebuffer().clear(true, false, Red);
    canvas.framebuffer().clear(false, false, Blue);
    std::array<GLfloat, 4> clearColor{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor.data());
    EXPECT_EQ(clearColor, (std::array<GLfloat, 4>{0, 0, 1, 1}));
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 0, 0, 4, 4), 0);
}

TEST_F(FramebufferStorage, ScissorIsGivenFromTheTopLeft) {
    Framebuffer framebuffer(*renderer);
    ASSERT_TRUE(framebuffer.resize({200, 100}, FramebufferFormat::Rgb, 1, false, false));
    framebuffer.scissor(0, 0, 50, 20);
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    EXPECT_EQ(box, (std::array<GLint, 4>{0, 80, 50, 20}));
}

using FramebufferReadbackTest = RendererTest;

TEST_F(FramebufferReadbackTest, AlignedWidthsAndReusedBuffers) {
    Framebuffer framebuffer(*renderer);
    ASSERT_TRUE(framebuffer.resize({1001, 10}, FramebufferFormat::Rgba, 1, false, false));
    uniqdata<u8> buffer;
    const auto rgba = framebuffer.readPixels(buffer, true);
    EXPECT_EQ(rgba.width, 1008u);
    EXPECT_EQ(rgba.stride, 4032u);
    EXPECT_EQ(buffer.size(), 40320u);
    const auto rgb = framebuffer.readPixelsRgb(buffer, true);
    EXPECT_EQ(rgb.stride, 3024u);
    EXPECT_EQ(buffer.size(), 30240u);
    const u8* kept = buffer.data();
    framebuffer.readPixelsRgb(buffer, true);
    EXPECT_EQ(buffer.data(), kept);  // same size: the buffer is reused
    const auto plain = framebuffer.readPixelsRed(buffer, false);
    EXPECT_EQ(plain.width, 1001u);
    EXPECT_EQ(plain.stride, 1001u);
    EXPECT_EQ(buffer.size(), 10010u);
}

TEST_F(FramebufferReadbackTest, RgbAndRedReadsKeepTheirChannels) {
    Canvas canvas(*renderer, 7, 3);
    renderer->drawRect({0.2f, 0.4f, 0.6f, 1}, {0, 0}, {7, 1});  // the top row
    uniqdata<u8> rgb, red;
    canvas.framebuffer().readPixelsRgb(rgb, false);
    canvas.framebuffer().readPixelsRed(red, false);
    // Rows come bottom-up: the top row is the last one.
    const u8* top = rgb.data() + 2 * 7 * 3;
    EXPECT_EQ((std::array<u8, 3>{top[0], top[1], top[2]}), (std::array<u8, 3>{51, 102, 153}));
    EXPECT_EQ((std::array<u8, 3>{top[18], top[19], top[20]}), (std::array<u8, 3>{51, 102, 153}));
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(red[2 * 7 + 6], 51);
    EXPECT_EQ(red[0], 0);
}

TEST_F(FramebufferReadbackTest, ToTextureCopiesRgbRowsOfAnyWidth) {
    Canvas canvas(*renderer, 5, 3);
    renderer->drawRect(Blue, {0, 0}, {5, 1});
    renderer->drawRect(Green, {4, 2}, {1, 1});
    Framebuffer rgb(*renderer);
    ASSERT_TRUE(rgb.resize({5, 3}, FramebufferFormat::RgbCopyable, 1, false, false));
    renderer->blitRegion(&canvas.framebuffer(), &rgb, {0, 0}, {5, 3}, {0, 0}, {5, 3}, false);

    Shared<Texture> copy = rgb.toTexture();
    ASSERT_TRUE(copy->isValid());
    EXPECT_EQ(copy->size(), (GenericVec::Vec2<u32>{5, 3}));
    std::array<u8, 5 * 3 * 4> texels{};
    copy->bind(0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Texture row 0 is the framebuffer's bottom row (GL order on both sides).
    auto texel = [&](int x, int row) { return Rgba{texels[(row * 5 + x) * 4], texels[(row * 5 + x) * 4 + 1],
                                                   texels[(row * 5 + x) * 4 + 2], 255}; };
    EXPECT_EQ(texel(4, 0), GreenPixel);
    EXPECT_EQ(texel(3, 0), BlackPixel);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(texel(x, 2), BluePixel) << x;

    Framebuffer plainRgb(*renderer);
    ASSERT_TRUE(plainRgb.resize({5, 3}, FramebufferFormat::Rgb, 1, false, false));
    EXPECT_FALSE(plainRgb.toTexture()->isValid());
}

using FramebufferMultisample = RendererTest;

TEST_F(FramebufferMultisample, SupportedOnLlvmpipeWithUpToEightSamples) {
    ASSERT_TRUE(multisampleSupport());
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    EXPECT_EQ(multisampleSamples(), std::min(maxSamples, 8));
    Framebuffer framebuffer(*renderer, true);
    EXPECT_TRUE(framebuffer.isMultisampled());
    ASSERT_NE(framebuffer.resolveTarget(), nullptr);
    ASSERT_TRUE(framebuffer.resize({10, 6}, FramebufferFormat::Rgba, 2, false, true));
    EXPECT_EQ(framebuffer.resolveTarget()->size(), framebuffer.size());
    EXPECT_FALSE(framebuffer.resolveTarget()->hasDepth());
    GLint samples = 0;
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, framebuffer.colorTexture());
    glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &samples);
    EXPECT_EQ(samples, multisampleSamples());
    // A desktop context allocates with glTexImage2DMultisample (mutable storage).
    GLint immutable = GL_TRUE;
    glGetTexParameteriv(GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    EXPECT_EQ(immutable, GL_FALSE);
}

TEST_F(FramebufferMultisample, ResolvedPixelsAreExactInsideAndBlendedOnSlantedEdges) {
    Canvas canvas(*renderer, 64, 64, true);
    ASSERT_TRUE(canvas.framebuffer().isMultisampled());
    renderer->drawRect(Red, {4, 4}, {10, 10});
    // A square turned by 45 degrees: its edges cross pixels partly.
    renderer->drawRectRotated(White, {40, 40}, {16, 16}, {0.5f, 0.5f}, std::numbers::pi_v<float> / 4);
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 4, 4, 10, 10), 0);
    EXPECT_EQ(canvas.at(3, 4), BlackPixel);
    EXPECT_EQ(canvas.at(40, 40), WhitePixel);
    int partial = 0;
    for (int y = 26; y < 54; ++y) {
        for (int x = 26; x < 54; ++x) {
            const u8 value = canvas.at(x, y).r;
            partial += value > 0 && value < 255 ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 20);
    canvas.savePng("multisample_resolve.png");

    // The same content through the RGB read and a blit onto a single-sampled framebuffer.
    uniqdata<u8> rgb;
    canvas.framebuffer().readPixelsRgb(rgb, false);
    const std::size_t centre = (static_cast<std::size_t>(63 - 40) * 64 + 40) * 3;
    EXPECT_EQ(rgb[centre], 255);
    Framebuffer plain(*renderer);
    ASSERT_TRUE(plain.resize({64, 64}, FramebufferFormat::Rgba, 1, false, false));
    renderer->blitFramebuffer(canvas.framebuffer(), &plain, {64, 64}, false);
    uniqdata<u8> copied;
    plain.readPixels(copied, false);
    uniqdata<u8> original;
    canvas.framebuffer().readPixels(original, false);
    EXPECT_EQ(std::memcmp(copied.data(), original.data(), original.size()), 0);
}

TEST_F(FramebufferMultisample, BlitRegionFromAMultisampledSourceGoesThroughTheBlitProgram) {
    Canvas canvas(*renderer, 32, 16, true);
    renderer->drawRect(Green, {0, 0}, {16, 16});
    renderer->drawRect(Blue, {16, 0}, {16, 8});
    Framebuffer plain(*renderer);
    ASSERT_TRUE(plain.resize({32, 16}, FramebufferFormat::Rgba, 1, false, false));
    renderer->blitRegion(&canvas.framebuffer(), &plain, {0, 0}, {32, 16}, {0, 0}, {32, 16}, false);
    uniqdata<u8> copied, original;
    plain.readPixels(copied, false);
    canvas.framebuffer().readPixels(original, false);
    EXPECT_EQ(std::memcmp(copied.data(), original.data(), original.size()), 0);
    EXPECT_EQ(renderer->currentViewport(), (Viewport{0, 0, 32, 16}));  // the canvas's, restored
}

using FramebufferBlit = RendererTest;

TEST_F(FramebufferBlit, BlitRegionCopiesWholeFramebuffersAndOntoTheWindow) {
    Canvas canvas(*renderer, 100, 50);
    renderer->drawRect(Red, {0, 0}, {50, 50});
    renderer->drawRect(Blue, {50, 0}, {50, 25});
    canvas.read();
    Framebuffer copy(*renderer);
    ASSERT_TRUE(copy.resize({100, 50}, FramebufferFormat::Rgba, 1, false, false));
    renderer->blitRegion(&canvas.framebuffer(), &copy, {0, 0}, {100, 50}, {0, 0}, {100, 50}, false);
    uniqdata<u8> copied, original;
    copy.readPixels(copied, false);
    canvas.framebuffer().readPixels(original, false);
    EXPECT_EQ(std::memcmp(copied.data(), original.data(), original.size()), 0);
    EXPECT_EQ(renderer->currentFramebuffer(), &canvas.framebuffer());

    // Onto the window: source rows 0 to 50 land on window rows 0 to 50 (GL rows, from the bottom).
    renderer->blitRegion(&canvas.framebuffer(), nullptr, {0, 0}, {100, 50}, {0, 0}, {100, 50}, false);
    StateGuard onWindow = renderer->pushWindowTarget();
    u8 r = 0, g = 0, b = 0;
    renderer->readPixel(75, window->height() - 1 - 40, r, g, b);  // canvas (75, 10): blue
    EXPECT_EQ((std::array<u8, 3>{r, g, b}), (std::array<u8, 3>{0, 0, 255}));
    renderer->readPixel(75, window->height() - 1 - 10, r, g, b);  // canvas (75, 40): black
    EXPECT_EQ((std::array<u8, 3>{r, g, b}), (std::array<u8, 3>{0, 0, 0}));
    renderer->readPixel(10, window->height() - 1, r, g, b);
    EXPECT_EQ((std::array<u8, 3>{r, g, b}), (std::array<u8, 3>{255, 0, 0}));
}

TEST_F(FramebufferBlit, BlitFramebufferCopiesOpaqueOrBlendsWithAlpha) {
    Framebuffer source(*renderer);
    ASSERT_TRUE(source.resize({8, 8}, FramebufferFormat::Rgba, 1, false, false));
    source.clear(true, false, {1, 0, 0, 0.5f});

    Canvas canvas(*renderer, 8, 8);
    renderer->clear(Blue);
    renderer->blitFramebuffer(source, &canvas.framebuffer(), {8, 8}, false);
    canvas.read();
    EXPECT_EQ(canvas.at(3, 3), RedPixel);

    renderer->clear(Blue);
    renderer->blitFramebuffer(source, &canvas.framebuffer(), {8, 8}, true);
    canvas.read();
    const Rgba mixed = canvas.at(3, 3);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 128, 1);
    EXPECT_EQ(renderer->currentViewport(), (Viewport{0, 0, 8, 8}));
}

TEST_F(FramebufferBlit, OntoTheKeepMarkerTheBindingStaysAndTheViewportComesBack) {
    Framebuffer source(*renderer);
    ASSERT_TRUE(source.resize({4, 4}, FramebufferFormat::Rgba, 1, false, false));
    source.clear(true, false, Green);
    Canvas canvas(*renderer, 16, 16);
    StateGuard keep = renderer->pushFramebufferKeep();
    renderer->blitFramebuffer(source, framebufferKeepMarker(), {4, 4}, false);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<u32>(bound), canvas.framebuffer().fbo());
    EXPECT_EQ(renderer->currentViewport(), (Viewport{0, 0, 16, 16}));
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 16, 16}));
    canvas.read();
    EXPECT_EQ(canvas.countNot(GreenPixel, 0, 12, 4, 4), 0);  // GL rows 0 to 3: the canvas's bottom
    EXPECT_EQ(canvas.at(5, 5), BlackPixel);
}

}  // namespace
