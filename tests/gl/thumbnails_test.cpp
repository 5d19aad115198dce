// Thumbnails of a video, a cut of it and a picture, made by the media thumbnail renderer on the
// worker pool, stored in the workspace's cache and drawn as cells with their durations into
// build/test-output/thumbnails.png.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "clip/io/probe_streams.h"
#include "encoding/picture/media_thumbnail.h"
#include "encoding/picture/read_image.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "support/cut_media.h"
#include "util/co/task_runner.h"
#include "util/image/image.h"
#include "util/worker_pool.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"
#include "workspace/workspace_thumbnail.h"

namespace {

using guitest::Pixels;

std::string pictureFile() {
    return test_media::generate(
        {"-f", "lavfi", "-i", "testsrc2=size=320x200", "-frames:v", "1", "-c:v", "png", "-f", "image2"}, "png");
}

class ThumbnailsPicture : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        host.streamProbe = [](std::string_view path) { return clip::io::probeStreams(path); };
        host.thumbnailRenderer = [this](const Shared<media::Media>& media, ThumbnailImage& out,
                                        const ReadImageSettings& settings) {
            ++renders;
            renderMediaThumbnail(media, out, settings);
        };
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    }
    void TearDown() override {
        cells.reset();
        offscreen.reset();
        target.reset();
        ws.reset();
        GuiRenderTest::TearDown();
    }

    template <class Kind>
    Shared<Kind> saved(Shared<Kind> media, const std::string& name) {
        media->setName(name);
        media->setDirectory(ws->rootDirectory());
        EXPECT_TRUE(ws_test::run(*ws, workspace::mediaSave(*ws, scope, media, {})));
        return media;
    }

    // Asks the cache for each media's picture and waits for every answer.
    std::vector<ThumbnailImage> thumbnails(const std::vector<MediaID>& ids) {
        std::vector<Optional<ThumbnailImage>> answers(ids.size());
        ReadImageSettings settings;
        settings.useCache = true;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            workspace::thumbnailGet(
                *ws, scope, ids[i], [&answers, i](ThumbnailImage&& p) { answers[i].emplace(std::move(p)); }, settings);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto done = [&] {
            return std::all_of(answers.begin(), answers.end(), [](const auto& a) { return a.has_value(); });
        };
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            getGlobalWorker().waitIdle();
            ws->taskRunner()->poll();
        }
        std::vector<ThumbnailImage> out;
        for (auto& a : answers) {
            EXPECT_TRUE(a);
            out.push_back(a ? std::move(*a) : ThumbnailImage{});
        }
        return out;
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws;
    WatcherMaster scope;
    std::atomic<int> renders{0};
    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<gui::Flow> cells;
};

TEST_F(ThumbnailsPicture, AVideoACutAndAPictureFromTheCache) {
    const std::string video = cut_media::fixtureMp4();
    const std::string picture = pictureFile();
    ASSERT_FALSE(video.empty());
    ASSERT_FALSE(picture.empty());
    Shared<media::File> file = workspace::createFileMedia(*ws, {}, false);
    ASSERT_TRUE(file->setPath(video));
    saved(file, "Three shots");
    Shared<media::Cut> cut = workspace::createCutMedia(*ws, {});
    ASSERT_TRUE(cut->setSource(file));
    cut->setCutBegin(4.1f);
    cut->setCutEnd(5.95f);
    saved(cut, "Third shot");
    Shared<media::File> still = workspace::createFileMedia(*ws, {}, false);
    ASSERT_TRUE(still->setPath(picture));
    saved(still, "Picture");

    const std::vector<MediaID> ids = {file->id(), cut->id(), still->id()};
    std::vector<ThumbnailImage> pictures = thumbnails(ids);
    EXPECT_EQ(renders.load(), 3);
    // A cut lasts its range, truncated (1.85 s); a still picture reports the readers' cap.
    const i64 durations[] = {6, 1, MaxImageDuration};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_FALSE(pictures[i].failed) << i;
        EXPECT_EQ(pictures[i].width, workspace::DefaultThumbnailWidth) << i;
        EXPECT_EQ(pictures[i].duration, durations[i]) << i;
    }
    EXPECT_EQ(pictures[0].height, 135) << "320 x 240 at 180 wide";

    // Asked again, the cache answers without rendering.
    std::vector<ThumbnailImage> again = thumbnails(ids);
    EXPECT_EQ(renders.load(), 3);
    EXPECT_EQ(again[1].duration, 1);

    target = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*target, 3 * 196 + 12, 190);
    offscreen->setClearColor({0.12f, 0.13f, 0.16f, 1});
    cells = gui::makeChild<gui::Flow>(*offscreen);
    cells->setDirection(gui::FlowDirection::Right).setSpacing(16);
    cells->setPosition({8, 8});
    const char* names[] = {"Three shots", "Third shot", "Picture"};
    for (std::size_t i = 0; i < again.size(); ++i) {
        Shared<gui::Flow> cell = gui::makeChild<gui::Flow>(*cells);
        cell->setDirection(gui::FlowDirection::Down).setSpacing(4);
        Image rgb;
        rgb.format = Pixel::RGB24;
        rgb.width = again[i].width;
        rgb.height = again[i].height;
        rgb.stride = again[i].stride;
        rgb.pixels = std::move(again[i].rgb);
        Shared<gui::Image> image = gui::makeChild<gui::Image>(*cell);
        image->setDimensions({static_cast<float>(rgb.width), static_cast<float>(rgb.height)});
        image->setImage(rgb);
        Shared<gui::Text> caption = gui::makeChild<gui::Text>(*cell);
        const i64 seconds = again[i].duration;
        caption->setText(seconds >= MaxImageDuration
                             ? fmt::format("{}  still", names[i])
                             : fmt::format("{}  {}:{:02}", names[i], seconds / 60, seconds % 60));
    }
    const Pixels pixels = renderOffscreen(*offscreen, *target);
    pixels.savePng("thumbnails.png");
    EXPECT_NE(pixels.at(8 + 90, 8 + 60), pixels.at(2, 2)) << "the first cell shows a picture";
}

}  // namespace
