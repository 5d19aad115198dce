#include <gtest/gtest.h>

#include <cstdio>

#include "video_test_support.h"

namespace {

using video_test::GatedSource;
using video_test::VideoFixture;

class VideoDecoderThread : public VideoFixture {
protected:
    // A barcode clip reading through a gated source, loaded and showing frame 0.
    Shared<clip::Video> gatedClip(const Shared<GatedSource>& source) {
        auto clip = std::make_shared<clip::Video>(*ws);
        AsyncResult<Shared<clip::Clip>> result = video_test::runTicking(
            *ws, clip->loadFromSource(fileMedia(test_media::barcodeMp4()), source));
        EXPECT_TRUE(result.ok()) << result.errorText();
        if (!result.ok() || !waitReady(*clip)) return nullptr;
        return clip;
    }
};

TEST_F(VideoDecoderThread, TheGuiSideAnswersWhileTheDecoderWaitsInARead) {
    auto source = std::make_shared<GatedSource>(test_media::barcodeMp4());
    Shared<clip::Video> clip = gatedClip(source);
    ASSERT_TRUE(clip);
    source->close();
    clip->seekFrame(180);
    ASSERT_TRUE(source->waitForBlockedRead());

    // The decoder is held inside a read: nothing here may wait for it.
    EXPECT_FALSE(clip->isFrameReady());
    Shared<clip::Frame> frame;
    EXPECT_FALSE(clip->acquireFrame(frame));
    EXPECT_FALSE(frame);
    EXPECT_TRUE(clip->seekFrame(3));
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->frameCount(), 200);
    EXPECT_TRUE(clip->seekProximity().has_value());

    source->open();
    clip->seekFrame(180);
    ASSERT_TRUE(waitReady(*clip));
    EXPECT_EQ(barcodeOf(*clip), 180);
}

TEST_F(VideoDecoderThread, ClosingTheWorkspaceEndsADecoderBlockedInARead) {
    auto source = std::make_shared<GatedSource>(test_media::barcodeMp4());
    Shared<clip::Video> clip = gatedClip(source);
    ASSERT_TRUE(clip);
    source->close();
    clip->seekFrame(150);
    ASSERT_TRUE(source->waitForBlockedRead());
    // Not registered with the workspace, so nobody stops the clip: the closing workspace's
    // request to stop its threads must end the read. A hang here fails the test by its time-out.
    // (Whether the clip then calls a picture ready depends on which thread runs first: on two
    // cores the decoder has moved on before this thread looks, so only the ended read is checked.)
    ws.reset();
    EXPECT_TRUE(source->waitForReadEndedByStop());
    EXPECT_FALSE(source->hasBlockedRead());
}

TEST_F(VideoDecoderThread, ClosingTheWorkspaceEndsAProbeBlockedInARead) {
    auto source = std::make_shared<GatedSource>(test_media::barcodeMp4());
    source->close();
    auto clip = std::make_shared<clip::Video>(*ws);
    ws->registerClip(clip);
    ws->taskRunner()->startTask(
        [](Shared<clip::Video> clip, Shared<media::File> media, Shared<GatedSource> source) -> co::Task<void> {
            co_await clip->loadFromSource(std::move(media), std::move(source));
        }(clip, fileMedia(test_media::barcodeMp4()), source));
    // The load starts on the runner, which the ticks poll.
    ASSERT_TRUE(video_test::tickUntil(*ws, [&] { return source->hasBlockedRead(); }));
    ws.reset();
    EXPECT_FALSE(clip->isFrameReady());
}

TEST_F(VideoDecoderThread, TheFrameStoreOfAFullHdClip) {
    Shared<clip::Video> clip = loaded(test_media::fullHdTenSecondsMp4());
    ASSERT_TRUE(clip);
    ASSERT_TRUE(waitReady(*clip));
    // The default window keeps 20 frames behind and 80 ahead: at frame 0 the store fills up to
    // frame 80 and the decoder goes idle.
    ASSERT_TRUE(video_test::tickUntil(*ws, [&] { return clip->storedFrameCount() >= 81; }));
    const std::size_t frames = clip->storedFrameCount();
    const std::size_t bytes = clip->storedFrameBytes();
    std::printf("1080p frame store: %zu frames, %zu bytes (%.1f MiB, %.2f MiB a frame)\n", frames, bytes,
                static_cast<double>(bytes) / (1 << 20),
                static_cast<double>(bytes) / (1 << 20) / static_cast<double>(frames));
    RecordProperty("frame_store_frames", static_cast<int>(frames));
    RecordProperty("frame_store_bytes", std::to_string(bytes));
    EXPECT_LE(frames, 81u + 5u);
    // Each picture is at least its 1920x1080 4:2:0 planes.
    EXPECT_GE(bytes, frames * 1920 * 1080 * 3 / 2);
    EXPECT_LE(bytes, frames * 1920 * 1080 * 3);
}

}  // namespace
