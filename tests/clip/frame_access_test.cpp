#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "clip/frame.h"
#include "clip/frame_request_worker.h"
#include "clip/read_first_video_frame.h"
#include "fake_clip.h"
#include "workspace/workspace_test_support.h"

namespace {

using clip::FrameRequestWorker;
using clip::FrameResult;

TEST(FirstVideoFrame, TheReadersAnswerBecomesAnRgbPicture) {
    cv::Mat bgr(2, 3, CV_8UC3, cv::Scalar(10, 20, 30));
    AsyncResult<Image> rgb = media_util::frameToRgbImage(AsyncResult<cv::Mat>(bgr));
    ASSERT_TRUE(rgb.ok());
    EXPECT_EQ(rgb.get().format, Pixel::RGB24);
    EXPECT_EQ(rgb.get().width, 3);
    EXPECT_EQ(rgb.get().height, 2);
    const u8* p = rgb.get().pixels.data();
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{30, 20, 10})) << "bytes in R, G, B order";

    EXPECT_EQ(media_util::frameToRgbImage(AsyncResult<cv::Mat>(cv::Mat(2, 2, CV_8UC4))).errorText(),
              "Frame is not 8UC3, got type 24");
    EXPECT_EQ(media_util::frameToRgbImage(AsyncResult<cv::Mat>::error("Clip expired")).errorText(),
              "Failed to read frame: Clip expired");
}

class FrameRequestTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        clip = std::make_shared<clip_test::FakeClip>(*ws, 80);
    }
    void TearDown() override { worker.reset(); }

    void makeWorker(int capacity) {
        worker = std::make_unique<FrameRequestWorker>(*ws, FrameRequestWorker::Mode::frame, clip, capacity);
        worker->setClock([this] { return now; });
    }
    // Asks for the frame; the answer's frame index (-1 for an empty result) lands in `served`.
    void ask(int frame) {
        worker->request(frame, [this](Shared<FrameResult> r) { served.push_back(r ? r->frame->width : -1); });
    }
    void drain() {
        for (int i = 0; i < 500 && !ws->eventQueue()->isIdle(); ++i) ws->eventQueue()->process(100);
    }

    Shared<Workspace> ws;
    Shared<clip_test::FakeClip> clip;
    uniqptr<FrameRequestWorker> worker;
    std::vector<int> served;
    u64 now = 5000;
};

TEST_F(FrameRequestTest, RequestsAreServedSmallestFirstAndOutOfRangeOnesGetNothing) {
    makeWorker(50);
    for (int frame : {7, 3, 5, -1, 80}) ask(frame);
    drain();
    EXPECT_EQ(served, (std::vector<int>{-1, -1, 3, 5, 7}));
    EXPECT_EQ(clip->seeks, (std::vector<int>{3, 5, 7}));

    // A cached frame is answered through the event queue without touching the clip.
    served.clear();
    const int acquired = clip->acquired;
    ask(5);
    EXPECT_TRUE(served.empty()) << "answered later, on the queue";
    drain();
    EXPECT_EQ(served, (std::vector<int>{5}));
    EXPECT_EQ(clip->acquired, acquired);
}

TEST_F(FrameRequestTest, TheCacheKeepsItsCapacityAndDropsTheLeastRecentlyUsed) {
    makeWorker(50);
    for (int frame = 0; frame < 50; ++frame) {
        now += 1;
        ask(frame);
        drain();
    }
    EXPECT_EQ(worker->cachedFrames(), 50u);
    now += 1;
    ask(0);  // frame 0 becomes the most recently used
    drain();
    now += 1;
    ask(60);
    drain();
    EXPECT_EQ(worker->cachedFrames(), 50u);
    const int acquired = clip->acquired;
    ask(0);
    drain();
    EXPECT_EQ(clip->acquired, acquired) << "frame 0 was kept";
    ask(1);
    drain();
    EXPECT_EQ(clip->acquired, acquired + 1) << "frame 1, the least recently used, was dropped";
}

TEST_F(FrameRequestTest, AFrameThatNeverBecomesReadyIsGivenUp) {
    makeWorker(50);
    clip->neverReady = {12};
    ask(12);
    ask(20);
    drain();
    EXPECT_TRUE(served.empty());
    ASSERT_EQ(host.fireTimers(), 1) << "retried on the program's timer list";
    drain();
    EXPECT_TRUE(served.empty());
    now += FrameRequestWorker::ReadyTimeoutMs;
    host.fireTimers();
    drain();
    EXPECT_EQ(served, (std::vector<int>{-1, 20}));

    // A worker destroyed with requests pending calls nobody.
    served.clear();
    ask(12);
    drain();
    worker.reset();
    host.fireTimers();
    drain();
    EXPECT_TRUE(served.empty());
}

}  // namespace
