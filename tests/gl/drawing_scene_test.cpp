// One drawing frame from end to end: the video background under the world and screen objects,
// the keying mask hiding a ground zone over the player, the billboard's shadow, which passes the
// render flags switch on, zoom, and the frame as the video layer sees it.

#include <gtest/gtest.h>

#include <functional>

#include "drawing_scene_fixture.h"
#include "dynamic_drawing/scene/selection_outline.h"
#include "dynamic_drawing/scene/view_3d.h"
#include "util/image/codec.h"
#include "util/image/image.h"
#include "util/uniqdata.h"

namespace drawing_scene_test {

using dd_test::DrawingSceneFixture;
using gltest::Rgba;

struct Pixels {
    uniqdata<u8> data;
    FramebufferReadback read{};
    // Pixel (x, y) counted from the first row in memory, which the scene's projections make the top.
    Rgba at(int x, int y) const {
        const u8* p = data.data() + static_cast<std::size_t>(y) * read.stride + static_cast<std::size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

Pixels readBack(Framebuffer& framebuffer) {
    Pixels pixels;
    pixels.read = framebuffer.readPixels(pixels.data, true);
    return pixels;
}

bool isRed(Rgba c) { return c.r > 180 && c.g < 80 && c.b < 80; }

// Pixel of a ground point in the fixture camera's frame.
std::pair<int, int> framePixel(const CameraPose& camera, Vec3f world) {
    const Vec2f uv = camera.worldToScreen(false, world);
    return {static_cast<int>(uv.x * dd_test::kFrameWidth), static_cast<int>(uv.y * dd_test::kFrameHeight)};
}

void savePng(const Pixels& pixels, const std::string& name) {
    Image image = image::allocate(static_cast<int>(pixels.read.width), static_cast<int>(pixels.read.height),
                                  Pixel::RGBA32);
    for (u32 y = 0; y < pixels.read.height; ++y)
        for (u32 x = 0; x < pixels.read.width; ++x) {
            const Rgba c = pixels.at(static_cast<int>(x), static_cast<int>(y));
            u8* out = image.pixels.data() + static_cast<std::size_t>(y) * image.stride + x * 4;
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = 255;
        }
    EXPECT_TRUE(image::saveSurfacePng(image, gltest::outputDirectory() + "/" + name));
}

using DrawingScene = DrawingSceneFixture;

// Stands in for the editor: draws the selected billboard into the outline's mask.
void outlineBillboard(
    dynamic_drawing::Scene& scene,
    SignalConnection<dynamic_drawing::SelectionOutlinePass*, dynamic_drawing::RenderContext*>& connection,
    dd_test::FixtureObject& billboard) {
    scene.drawSelection->connect(
        connection, [&billboard](dynamic_drawing::SelectionOutlinePass* pass, dynamic_drawing::RenderContext* context) {
            pass->prepare();
            billboard.drawWorld(*context);
        });
}

TEST_F(DrawingScene, TheFrameShowsTheVideoWithAKeyedZoneABillboardItsShadowAndALabel) {
    addFixtureObjects();
    SignalConnection<dynamic_drawing::SelectionOutlinePass*, dynamic_drawing::RenderContext*> outline;
    outlineBillboard(*scene, outline, *billboard);
    ground->at = {dd_test::kPlayerAt.x - 14, 0, dd_test::kPlayerAt.z - 6};
    ground->size = {18, 12};
    billboard->at = {dd_test::kPlayerAt.x - 9, 0, dd_test::kPlayerAt.z - 2};
    scene->render(*params);
    const Pixels out = readBack(target->framebuffer());
    savePng(out, "drawing_scene.png");
    const Pixels video = readBack(frame->framebuffer());

    const auto [px, py] = framePixel(camera, dd_test::kPlayerAt);
    EXPECT_TRUE(isRed(video.at(px, py))) << "the fixture frame has its player there";
    EXPECT_TRUE(isRed(out.at(px, py))) << "the zone is keyed away over the player";
    const auto [zx, zy] = framePixel(camera, {dd_test::kPlayerAt.x + 2.5f, 0, dd_test::kPlayerAt.z + 3.5f});
    EXPECT_GT(out.at(zx, zy).b, 150) << "the zone covers the grass";
    const auto [bx, by] = framePixel(camera, {billboard->at.x, 3.0f, billboard->at.z});
    EXPECT_GT(out.at(bx, by).r, 200);
    EXPECT_GT(out.at(bx, by).g, 170);
    const auto [gx, gy] = framePixel(camera, {-80.0f, 0, 50.0f});
    EXPECT_EQ(out.at(gx, gy), video.at(gx, gy)) << "untouched video stays as it is";
    // The label's box: screen layer point (0.2, 0.15) of a 16:9 layer.
    const int lx = static_cast<int>(0.2f / (16.0f / 9.0f) * dd_test::kFrameWidth), ly = 0.15f * dd_test::kFrameHeight;
    EXPECT_EQ(out.at(lx, ly), (Rgba{255, 255, 255, 255}));
    // The outline: white just beside the billboard's edge, where the video was green.
    const auto [ex, ey] = framePixel(camera, {billboard->at.x + billboard->size.x / 2, 3.0f, billboard->at.z});
    int outlined = 0;
    for (int dx = 1; dx <= 4; ++dx) outlined += out.at(ex + dx, ey).r > 150 && out.at(ex + dx, ey).b > 150;
    EXPECT_GT(outlined, 0) << "the selection outline beside the billboard";
    EXPECT_EQ(calls, (std::vector<std::string>{"ground:shadow", "billboard:shadow", "label:video", "ground:world",
                                               "billboard:world", "billboard:world", "label:screen"}))
        << "the outline listener draws the billboard once more";
}

TEST_F(DrawingScene, WithoutAListenerTheOutlineTouchesNoFramebuffer) {
    addFixtureObjects();
    scene->render(*params);
    dynamic_drawing::View3D& view = scene->view();
    ASSERT_TRUE(view.outlineMask);
    EXPECT_FALSE(view.outlineMask->isCreated());
    EXPECT_FALSE(view.outlineBorder->isCreated());
}

TEST_F(DrawingScene, TheBillboardCastsAShadowOnTheGroundZone) {
    addFixtureObjects();
    // A large zone around the billboard: shadowed and lit parts of one colour.
    ground->at = {-105, 0, 0};
    ground->size = {105, 68};
    ground->color = {1, 1, 1, 1};
    scene->render(*params);
    const Pixels lit = readBack(target->framebuffer());
    savePng(lit, "drawing_scene_shadow.png");
    document->shadowManager().shadowIntensity().value = 0.0f;
    scene->render(*params);
    const Pixels unshadowed = readBack(target->framebuffer());
    int darker = 0;
    for (int y = 0; y < dd_test::kFrameHeight; y += 3)
        for (int x = 0; x < dd_test::kFrameWidth; x += 3) darker += lit.at(x, y).r + 40 < unshadowed.at(x, y).r;
    EXPECT_GT(darker, 100) << "pixels in the billboard's shadow";
}

TEST_F(DrawingScene, TheVideoLayerSeesTheBackgroundAndNotTheWorldObjects) {
    addFixtureObjects();
    // A billboard standing right on the player would hide it from the camera.
    billboard->at = dd_test::kPlayerAt;
    const auto [px, py] = framePixel(camera, {dd_test::kPlayerAt.x, 0.5f, dd_test::kPlayerAt.z});
    std::optional<Rgba> seen;
    label->onFrameEffect = [&, px = px, py = py](dynamic_drawing::RenderContext& context) {
        ASSERT_NE(context.sceneFramebuffer, nullptr);
        seen = readBack(*context.sceneFramebuffer).at(px, py);
    };
    scene->render(*params);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(isRed(*seen)) << "the player in the background, not the billboard";
    EXPECT_FALSE(isRed(readBack(target->framebuffer()).at(px, py))) << "the billboard hides it in the frame";
}

struct FlagsCase {
    const char* name;
    bool freeView, pitchView, drawObjects;
    std::vector<std::string> calls;
    bool blankMask;
};

TEST_F(DrawingScene, RenderFlagsChooseThePasses) {
    addFixtureObjects();
    const FlagsCase cases[] = {
        {"video view",
         false,
         false,
         true,
         {"ground:shadow", "billboard:shadow", "label:video", "ground:world", "billboard:world", "label:screen"},
         false},
        {"no objects", false, false, false, {}, false},
        {"free view",
         true,
         false,
         true,
         {"ground:shadow", "billboard:shadow", "ground:world", "billboard:world"},
         true},
        {"pitch view", false, true, false, {"ground:world", "billboard:world"}, true},
    };
    for (const FlagsCase& c : cases) {
        calls.clear();
        params->freeView = c.freeView;
        params->pitchView = c.pitchView;
        params->drawObjects = c.drawObjects;
        scene->render(*params);
        EXPECT_EQ(calls, c.calls) << c.name;
        ASSERT_TRUE(params->keyingMask) << c.name;
        EXPECT_EQ(params->keyingMask->width() == 32, c.blankMask) << c.name;
        EXPECT_EQ(params->videoFrame, &frame->framebuffer());
    }
}

TEST_F(DrawingScene, TheRequestKeepsOneMultisampledFramebufferAndFallsBackToTheTarget) {
    params->videoFrame = nullptr;
    scene->render(*params);
    EXPECT_EQ(params->videoFrame, params->target) << "no frame: the target's content is the background";
    ASSERT_TRUE(params->sceneFramebuffer);
    Framebuffer* first = params->sceneFramebuffer.get();
    EXPECT_TRUE(first->isMultisampled());
    EXPECT_EQ(first->size(), (GenericVec::Vec2<u32>{dd_test::kFrameWidth, dd_test::kFrameHeight}));
    scene->render(*params);
    EXPECT_EQ(params->sceneFramebuffer.get(), first);
}

TEST_F(DrawingScene, ZoomTwoShowsTheCentreHalfInBothLayers) {
    addFixtureObjects();
    label->at = {16.0f / 9.0f / 2 - 0.05f, 0.45f, 0};
    label->size = {0.1f, 0.1f};
    label->color = {1, 0, 1, 1};
    params->zoom = 2.0f;
    scene->render(*params);
    const Pixels out = readBack(target->framebuffer());
    const Pixels video = readBack(frame->framebuffer());
    // Frame pixel (x, y) of the centre half lands on (2x - 480, 2y - 270).
    const auto [px, py] = framePixel(camera, dd_test::kPlayerAt);
    EXPECT_TRUE(isRed(out.at(2 * px - 480, 2 * py - 270))) << "the background is zoomed";
    const auto [bx, by] = framePixel(camera, {billboard->at.x, 3.0f, billboard->at.z});
    const Rgba b = out.at(2 * bx - 480, 2 * by - 270);
    EXPECT_GT(b.r, 200);
    EXPECT_GT(b.g, 170) << "the billboard sits on the same zoomed spot";
    EXPECT_EQ(out.at(480, 270), (Rgba{255, 0, 255, 255})) << "the screen layer zooms about the centre";
    EXPECT_EQ(out.at(480 - 80, 270), video.at(480 - 40, 270)) << "the label is twice as wide";
}

TEST_F(DrawingScene, TheNoiseVerdictComesOnTheFirstCheckAndAfterEachRecheckRequest) {
    std::vector<bool> verdicts;
    SignalConnection<bool> listener;
    scene->keyingNoiseChecked->connect(listener, [&](bool clean) { verdicts.push_back(clean); });
    scene->render(*params);
    EXPECT_TRUE(verdicts.empty()) << "no check asked";
    scene->keyingNoiseCheck = true;
    scene->render(*params);
    scene->render(*params);
    EXPECT_EQ(verdicts, std::vector<bool>{true}) << "the fixture's grass keys cleanly, once";
    scene->keyingNoiseRecheck = true;
    scene->render(*params);
    EXPECT_EQ(verdicts, (std::vector<bool>{true, true}));
    EXPECT_FALSE(scene->keyingNoiseRecheck);
    params->freeView = true;
    scene->keyingNoiseRecheck = true;
    scene->render(*params);
    EXPECT_EQ(verdicts.size(), 2u) << "the free view keys nothing";
}

TEST_F(DrawingScene, TheBareGroundShowsTheShadowOverTheVideo) {
    addFixtureObjects();
    ground->at = {50, 0, 50};  // out of sight
    scene->render(*params);
    const Pixels shadowed = readBack(target->framebuffer());
    document->shadowManager().shadowIntensity().value = 0.0f;
    scene->render(*params);
    const Pixels unshadowed = readBack(target->framebuffer());
    int darker = 0;
    for (int y = 0; y < dd_test::kFrameHeight; y += 3)
        for (int x = 0; x < dd_test::kFrameWidth; x += 3) darker += shadowed.at(x, y).g + 40 < unshadowed.at(x, y).g;
    EXPECT_GT(darker, 50) << "grass pixels in the billboard's shadow";
}

}  // namespace drawing_scene_test
