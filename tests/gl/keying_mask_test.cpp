// The colour keying mask on the GPU: 1 on the pitch's green, 0 on a player, a white 32 × 32
// mask when keying is off, the keys in their own shader slots, the source's filter kept.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "../dynamic_drawing/drawing_test_support.h"
#include "dynamic_drawing/document/color_keying.h"
#include "dynamic_drawing/scene/render_params.h"
#include "util/image/codec.h"
#include "util/image/image.h"
#include "util/uniqdata.h"
#include "visual/camera_pose.h"
#include "visual/drawing_programs.h"
#include "visual_gl_fixture.h"

namespace {

using dynamic_drawing::ColorKeying;

constexpr int kWidth = 320, kHeight = 180;
constexpr Vec4f kPitchGreen{0.3f, 0.65f, 0.25f, 1.0f};

// The red byte of mask pixel (x, y) from the top-left.
u8 maskAt(Framebuffer& mask, int x, int y) {
    uniqdata<u8> pixels;
    const FramebufferReadback read = mask.readPixels(pixels, true);
    return pixels.data()[(static_cast<int>(read.height) - 1 - y) * static_cast<int>(read.stride) + x * 4];
}

struct KeyingMask : gltest::VisualGl {
    void SetUp() override {
        VisualGl::SetUp();
        dd_test::registerOnce();
        document = std::make_unique<dynamic_drawing::DrawingDocument>(nullptr, MediaID{5});
        params = std::make_unique<dynamic_drawing::RenderParams>(*renderer, camera, camera);
    }
    void TearDown() override {
        params.reset();
        document.reset();
        VisualGl::TearDown();
    }
    // Grass with a white line and a red player disc in the middle.
    void drawFrame(gltest::Canvas& frame) {
        renderer->drawRect(kPitchGreen, {0, 0}, {kWidth, kHeight});
        renderer->drawRect(gltest::White, {0, 40}, {kWidth, 4});
        renderer->drawCircle({kWidth / 2.0f, kHeight / 2.0f}, 60, gltest::Red, 0.02f);
        params->videoFrame = &frame.framebuffer();
    }
    // The frame's projection in the view: [0, aspect] × [0, 1] onto the whole target.
    static Mat4 frameView() { return Mat4::ortho(0, float(kWidth) / kHeight, 0, 1); }
    ColorKeying& keying() { return document->colorKeying(); }

    CameraPose camera;
    uniqptr<dynamic_drawing::DrawingDocument> document;
    uniqptr<dynamic_drawing::RenderParams> params;
};

TEST_F(KeyingMask, OneOnThePitchZeroOnThePlayerAndOnLines) {
    gltest::Canvas frame(*renderer, kWidth, kHeight);
    drawFrame(frame);
    bool clean = false;
    keying().renderMask(*params, frameView(), frame.framebuffer(), *shaders, &clean);
    Framebuffer& mask = *params->keyingMask;
    ASSERT_EQ(mask.width(), u32(kWidth));
    ASSERT_EQ(mask.height(), u32(kHeight));
    EXPECT_EQ(mask.format(), 1) << "one 8-bit red channel";
    EXPECT_EQ(maskAt(mask, 10, 10), 255) << "grass";
    EXPECT_EQ(maskAt(mask, 300, 170), 255) << "grass";
    EXPECT_EQ(maskAt(mask, kWidth / 2, kHeight / 2), 0) << "player";
    EXPECT_EQ(maskAt(mask, 100, 42), 0) << "line";
    EXPECT_TRUE(clean);

    // The picture: the mask as grey.
    uniqdata<u8> pixels;
    const FramebufferReadback read = mask.readPixels(pixels, true);
    Image image = image::allocate(kWidth, kHeight, Pixel::RGBA32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const u8 red = pixels.data()[(kHeight - 1 - y) * int(read.stride) + x * 4];
            u8* out = image.pixels.data() + static_cast<std::size_t>(y) * image.stride + x * 4;
            out[0] = out[1] = out[2] = red, out[3] = 255;
        }
    EXPECT_TRUE(image::saveSurfacePng(image, gltest::outputDirectory() + "/keying_mask.png"));
}

TEST_F(KeyingMask, TheBlankMaskIsWhiteAndThePassSizesItBack) {
    ColorKeying::clearMask(params->keyingMask, *renderer);
    Framebuffer& mask = *params->keyingMask;
    ASSERT_EQ(mask.size(), (GenericVec::Vec2<u32>{32, 32}));
    for (auto [x, y] : {std::pair{0, 0}, {31, 31}, {16, 5}}) EXPECT_EQ(maskAt(mask, x, y), 255);

    gltest::Canvas frame(*renderer, kWidth, kHeight);
    drawFrame(frame);
    keying().renderMask(*params, frameView(), frame.framebuffer(), *shaders);
    EXPECT_EQ(params->keyingMask.get(), &mask) << "the slot keeps its framebuffer";
    EXPECT_EQ(mask.size(), (GenericVec::Vec2<u32>{kWidth, kHeight}));
}

TEST_F(KeyingMask, KeysGoToTheirOwnSlotsAndTheSourceFilterComesBack) {
    keying().settings.key1.reset();
    keying().settings.key3 = dynamic_drawing::ColorKey{{0.3f, 0.65f, 0.25f}, 0.2f};
    gltest::Canvas frame(*renderer, kWidth, kHeight);
    drawFrame(frame);
    frame.framebuffer().setFilter(0);
    keying().renderMask(*params, frameView(), frame.framebuffer(), *shaders);
    EXPECT_EQ(frame.framebuffer().filter(), 0);
    EXPECT_EQ(maskAt(*params->keyingMask, 10, 10), 255) << "key 3 alone still keys the grass";

    dynamic_drawing::ColorKeyingProgram& program = shaders->colorKeying();
    const std::array<GLint, 3> expected{0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        GLint enabled = -1;
        glGetUniformiv(program.program.id(), program.keys[static_cast<std::size_t>(i)].enabled, &enabled);
        EXPECT_EQ(enabled, expected[static_cast<std::size_t>(i)]) << "slot " << i;
    }
}

}  // namespace
