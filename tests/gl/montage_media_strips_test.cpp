// A montage frame of media strips drawn by the montage's render pass
// (build/test-output/montage_media_strips.png): two generated videos side by side with their
// frame numbers, a 4:3 video kept in aspect inside a 16:9 box, a 30 % additive overlay across
// the middle and the missing-file picture of a strip whose file is gone.

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/render_args.h"
#include "assembling/registration.h"
#include "assembling/strip/strip_media.h"
#include "cards/video_player/player_host.h"
#include "clip/frame_draw.h"
#include "gui_render_fixture.h"
#include "montage_gl_fixture.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_media.h"
#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/render/framebuffer.h"
#include "visual/asset_manager.h"
#include "workspace/media/assembling.h"
#include "workspace/media/file.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"

namespace {

using assembling::StripMedia;
using gltest::Rgba;
using namespace std::chrono_literals;

class MontageMediaPicture : public gltest::MontageGlTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        ASSERT_TRUE(yuvShader.create(*renderer));
        workspaceHost.clipRenderer = renderer.get();
        workspaceHost.clipShader = &yuvShader;
        ASSERT_NO_FATAL_FAILURE(openMontage());
        manager->setFramerate(25.0f);
        context = manager->getContext(this);
    }
    void addFile(const std::string& path, MediaID id) {
        auto file = std::make_shared<media::File>(*ws, id, false);
        file->setName("file " + std::to_string(id.value));
        if (!path.empty()) {
            EXPECT_TRUE(file->setPath(path)) << path;
        }
        ws->loadedMedias().push_back(LoadedMedia{file, 0});
    }
    // A strip of the media on the row, its box in frame-height units.
    Shared<StripMedia> add(i64 id, int row, float left, float top, float right, float bottom) {
        const std::string json = R"({"type":"media","media_id":)" + std::to_string(id) +
                                 R"(,"cut_begin":0,"cut_end":50,"position":0,"entity_row_index":)" +
                                 std::to_string(row) + R"(,"duration_original":50,"framerate_original":25})";
        boost::asio::io_context io;
        Shared<assembling::Strip> made;
        const ojson::ValuePtr parsed = ojson::parse(json);
        boost::asio::co_spawn(io, manager->createStrip(*parsed->asObject()),
                              [&](std::exception_ptr, Shared<assembling::Strip> strip) { made = std::move(strip); });
        io.run();
        auto strip = std::dynamic_pointer_cast<StripMedia>(made);
        EXPECT_NE(strip, nullptr);
        strip->transform().left.setValue(left);
        strip->transform().top.setValue(top);
        strip->transform().right.setValue(right);
        strip->transform().bottom.setValue(bottom);
        return strip;
    }

    clip::YuvShader yuvShader;
};

TEST_F(MontageMediaPicture, TwoVideosAFourByThreeVideoAnAdditiveOverlayAndAMissingFile) {
    addFile(test_media::montageToneVideo("25", 440, 2), MediaID{21});
    addFile(test_media::montageToneVideo("25", 880, 2), MediaID{22});
    addFile(test_media::montageToneVideo("25", 660, 2, "320x240"), MediaID{23});
    addFile({}, MediaID{24});
    const float half = manager->aspectRatio() / 2.0f;
    // Row 0 lies on top: the overlay across the middle.
    Shared<StripMedia> overlay = add(22, 0, half * 0.5f, 0.25f, half * 1.5f, 0.75f);
    overlay->opacity().setValue(0.3f);
    overlay->setBlendAdd(true);
    add(21, 1, 0.0f, 0.0f, half, 0.5f);
    add(22, 2, half, 0.0f, 2.0f * half, 0.5f);
    Shared<StripMedia> fourByThree = add(23, 3, 0.0f, 0.5f, half, 1.0f);
    add(24, 4, half + 0.2f, 0.55f, 2.0f * half - 0.2f, 0.95f);

    ASSERT_TRUE(ws_test::tickUntil(
        *ws, [&] { return manager->setFrame(context, 12, true) != 3; }, 60s));
    ASSERT_TRUE(ws_test::tickUntil(
        *ws, [&] { return manager->isFrameReady(context); }, 60s));

    Framebuffer target(*renderer);
    ASSERT_TRUE(target.resize({1280, 720}, FramebufferFormat::Rgba, 2, false, false));
    {
        StateGuard bound = renderer->pushFramebuffer(&target);
        renderer->clear({0.0f, 0.0f, 0.0f, 1.0f});
    }
    assembling::RenderArgs args;
    args.renderer = renderer.get();
    args.context = context;
    args.target = &target;
    const u64 status = manager->render(args);
    guitest::Pixels pixels = guitest::readFramebuffer(target, true);
    pixels.savePng("montage_media_strips.png");
    EXPECT_EQ(status & 0xff, 1u);

    // The 4:3 video in its 640 × 360 box: 480 wide, centred, black bars at both sides.
    const Rgba bar = pixels.at(40, 540);
    EXPECT_LT(bar.r + bar.g + bar.b, 30) << bar;
    const Rgba inside = pixels.at(120, 380);
    EXPECT_GT(inside.r + inside.g + inside.b, 60) << inside;
    // The overlay brightens what lies below it and keeps it visible.
    EXPECT_GT(pixels.at(640, 200).r + pixels.at(640, 200).g, 0);
    // The missing file's picture fills its box.
    const Rgba missing = pixels.at(960, 540);
    EXPECT_GT(missing.a, 0);
}

}  // namespace
