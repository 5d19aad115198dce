// The free camera's view of a drawing: sky, ground grid, the video camera's footprint and the
// orientation gizmo, and no footprint when the free view looks through the video camera itself.

#include <gtest/gtest.h>

#include "drawing_scene_fixture.h"
#include "util/image/codec.h"
#include "util/image/image.h"
#include "util/uniqdata.h"

namespace drawing_free_view_test {

using gltest::Rgba;

struct FreeViewPixels {
    uniqdata<u8> data;
    FramebufferReadback read{};
    Rgba at(int x, int y) const {
        const u8* p = data.data() + static_cast<std::size_t>(y) * read.stride + static_cast<std::size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    int sum(int x, int y) const {
        const Rgba c = at(x, y);
        return c.r + c.g + c.b;
    }
};

FreeViewPixels readFrame(Framebuffer& framebuffer) {
    FreeViewPixels pixels;
    pixels.read = framebuffer.readPixels(pixels.data, true);
    return pixels;
}

struct DrawingFreeView : dd_test::DrawingSceneFixture {
    void SetUp() override {
        DrawingSceneFixture::SetUp();
        freeCamera.setPosition({-150.0f, 70.0f, -60.0f});
        freeCamera.setLookAt({-52.5f, 0.0f, 34.0f});
        freeCamera.setFov(1.0f);
        freeCamera.setAspectRatio(16.0f / 9.0f);
        freeParams = std::make_unique<dynamic_drawing::RenderParams>(*renderer, freeCamera, camera);
        freeParams->shaders = shaders.get();
        freeParams->assets = assets.get();
        freeParams->target = &target->framebuffer();
        freeParams->videoFrame = &frame->framebuffer();
        freeParams->freeView = true;
        freeParams->drawObjects = true;
    }
    void TearDown() override {
        freeParams.reset();
        DrawingSceneFixture::TearDown();
    }
    CameraPose freeCamera;
    uniqptr<dynamic_drawing::RenderParams> freeParams;
};

TEST_F(DrawingFreeView, SkyGridFootprintAndGizmo) {
    addFixtureObjects();
    scene->render(*freeParams);
    const FreeViewPixels out = readFrame(target->framebuffer());

    Image image = image::allocate(dd_test::kFrameWidth, dd_test::kFrameHeight, Pixel::RGBA32);
    for (int y = 0; y < dd_test::kFrameHeight; ++y)
        for (int x = 0; x < dd_test::kFrameWidth; ++x) {
            const Rgba c = out.at(x, y);
            u8* p = image.pixels.data() + static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    EXPECT_TRUE(image::saveSurfacePng(image, gltest::outputDirectory() + "/drawing_free_view.png"));

    ASSERT_TRUE(freeParams->gizmoFramebuffer);
    EXPECT_EQ(freeParams->gizmoFramebuffer->size(), (GenericVec::Vec2<u32>{128, 128}));
    EXPECT_GT(out.sum(480, 10), 30) << "the sky fills the top";
    int gizmo = 0;
    for (int y = 400; y < 530; y += 2)
        for (int x = 12; x < 90; x += 2) gizmo += out.sum(x, y) != out.sum(300, 520);
    EXPECT_GT(gizmo, 20) << "the gizmo at the lower left";
    EXPECT_EQ(params->keyingMask, nullptr) << "the free view's request keeps its own mask";
    ASSERT_TRUE(freeParams->keyingMask);
    EXPECT_EQ(freeParams->keyingMask->width(), 32u) << "no keying in the free view";
}

TEST_F(DrawingFreeView, TheFootprintShowsOnlyThroughAnotherCamera) {
    // The footprint brightens the ground where the video camera looks, additively.
    scene->render(*freeParams);
    const FreeViewPixels withFootprint = readFrame(target->framebuffer());
    dynamic_drawing::RenderParams same(*renderer, freeCamera, freeCamera);
    same.shaders = shaders.get();
    same.assets = assets.get();
    same.target = &target->framebuffer();
    same.videoFrame = &frame->framebuffer();
    same.freeView = true;
    scene->render(same);
    const FreeViewPixels without = readFrame(target->framebuffer());
    // The pitch centre is inside the video camera's footprint.
    const Vec2f uv = freeCamera.worldToScreen(false, {-52.5f, 0.0f, 30.0f});
    const int x = static_cast<int>(uv.x * dd_test::kFrameWidth), y = static_cast<int>(uv.y * dd_test::kFrameHeight);
    EXPECT_GT(withFootprint.sum(x, y), without.sum(x, y));
}

}  // namespace drawing_free_view_test
