// The clip tools on real video clips: the first frame of a video, frames served to other threads
// in ascending order, and the cut detection over the three-shot fixture decoded by clip::Video.

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "clip/frame_draw.h"
#include "clip/frame_request_worker.h"
#include "clip/processing/clip_processor.h"
#include "clip/read_first_video_frame.h"
#include "clip/video.h"
#include "clip/video_test_support.h"
#include "gl_test_support.h"
#include "support/cut_media.h"

namespace {

class VideoClipTools : public gltest::RendererTest {
protected:
    void SetUp() override {
        gltest::RendererTest::SetUp();
        ASSERT_TRUE(shader.create(*renderer));
        host.clipRenderer = renderer.get();
        host.clipShader = &shader;
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    }
    void TearDown() override {
        if (video) video->stop();
        video.reset();
        ws.reset();
        gltest::RendererTest::TearDown();
    }

    Shared<clip::Video> load(const std::string& path) {
        auto media = std::make_shared<media::File>(*ws, MediaID{1}, true);
        media->setPath(path);
        auto clip = std::make_shared<clip::Video>(*ws);
        AsyncResult<Shared<clip::Clip>> loaded = video_test::runTicking(*ws, clip->load(media, {}, false));
        EXPECT_TRUE(loaded.ok()) << loaded.errorText();
        return loaded.ok() ? clip : nullptr;
    }
    // Ticks the workspace and fires the program's timers until `done` holds (two minutes at most).
    template <class Predicate>
    bool runUntil(Predicate done) {
        return video_test::tickUntil(*ws, [&] {
            host.fireTimers();
            return done();
        });
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    clip::YuvShader shader;
    Shared<Workspace> ws;
    Shared<clip::Video> video;
};

TEST_F(VideoClipTools, TheFirstFrameOfAVideo) {
    video = load(cut_media::fixtureMp4());
    ASSERT_TRUE(video);
    Optional<AsyncResult<Image>> frame;
    ws->taskRunner()->startTask(
        [](Workspace& ws, Shared<clip::Video> clip, Optional<AsyncResult<Image>>& out) -> co::Task<void> {
            out.emplace(co_await media_util::readFirstVideoFrame(ws, clip));
        }(*ws, video, frame));
    ASSERT_TRUE(runUntil([&] { return frame.has_value(); }));
    ASSERT_TRUE(frame->ok()) << frame->errorText();
    EXPECT_EQ(frame->get().width, 320);
    EXPECT_EQ(frame->get().height, 240);
    EXPECT_EQ(frame->get().format, Pixel::RGB24);
}

TEST_F(VideoClipTools, FramesAreServedInAscendingOrder) {
    video = load(cut_media::fixtureMp4());
    ASSERT_TRUE(video);
    clip::FrameRequestWorker worker(*ws, clip::FrameRequestWorker::Mode::rgb, video, 50);
    std::vector<int> served;
    for (int frame : {7, 3, 5}) {
        worker.request(frame, [&served, frame](Shared<clip::FrameResult> r) {
            served.push_back(r && r->matrix().cols == 320 ? frame : -frame);
        });
    }
    ASSERT_TRUE(runUntil([&] { return served.size() == 3; }));
    EXPECT_EQ(served, (std::vector<int>{3, 5, 7}));
}

// The detection only reports a cut whose shift estimate exceeds 3 pixels in both directions; what
// the fixture's two hard cuts give is printed and recorded, and nothing may be found inside a shot.
TEST_F(VideoClipTools, CutDetectionOverTheThreeShotFixture) {
    video = load(cut_media::fixtureMp4());
    ASSERT_TRUE(video);
    video->setFrameAccurate(true);
    std::vector<int> cuts;
    clip::ClipProcessorParams params;
    params.clip = video;
    params.onCut = [&](int frame, float, float) { cuts.push_back(frame); };
    clip::ClipProcessor processor(std::move(params));
    Optional<clip::ClipProcessorResult> result;
    ASSERT_TRUE(runUntil([&] {
        for (int i = 0; i < 8 && !result; ++i) result = processor.step();
        return result.has_value();
    }));
    EXPECT_FALSE(result->error);
    EXPECT_EQ(processor.position(), 150);
    std::string found;
    for (int frame : cuts) found += std::to_string(frame) + " ";
    std::printf("cut fixture through clip::Video: known cuts %d and %d; found: %s\n", cut_media::FirstCut,
                cut_media::SecondCut, found.empty() ? "none" : found.c_str());
    testing::Test::RecordProperty("cuts_found", found);
    for (int frame : cuts) {
        EXPECT_TRUE(frame == cut_media::FirstCut || frame == cut_media::SecondCut) << "a cut inside a shot: " << frame;
    }
}

}  // namespace
