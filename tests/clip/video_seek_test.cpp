#include <gtest/gtest.h>

#include <random>

#include "video_test_support.h"
#include "workspace/stand_ins/streaming_video.h"

namespace {

using video_test::VideoFixture;

class VideoSeek : public VideoFixture {};

TEST_F(VideoSeek, RandomSeeksForwardAndBackwardReadTheExactFrame) {
    Shared<clip::Video> clip = loaded(test_media::barcodeMp4());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 200);
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> frame(0, 199);
    int backward = 0;
    for (int i = 0; i < 200; ++i) {
        const int wanted = frame(random);
        if (wanted < clip->currentFrame()) ++backward;
        clip->seekFrame(wanted);
        ASSERT_TRUE(waitReady(*clip)) << "seek " << i << " to " << wanted;
        // Near the end the count may have shrunk to the frames the stream really has.
        EXPECT_EQ(clip->currentFrame(), std::min(wanted, clip->frameCount() - 1));
        EXPECT_EQ(barcodeOf(*clip), clip->currentFrame()) << "seek " << i << " to " << wanted;
    }
    EXPECT_GT(backward, 50);
}

TEST_F(VideoSeek, PlayingFrontToBackShowsEveryFrameAndTheSoundComesAlong) {
    Shared<clip::Video> clip = loaded(test_media::barcodeMp4());
    ASSERT_TRUE(clip);
    std::size_t samples = 0;
    for (int n = 0; n < 200; ++n) {
        clip->seekFrame(n);
        ASSERT_TRUE(waitReady(*clip)) << n;
        ASSERT_EQ(barcodeOf(*clip), n);
        const clip::FrameAudio audio = clip->frameAudio(n);
        samples += audio.length;
        if (audio.length > 0) {
            EXPECT_NE(audio.soundId, Uuid()) << n;
        }
    }
    EXPECT_EQ(clip->frameCount(), 200) << "the last frames come out of the codec at the end";
    // 8 s of 48 kHz stereo, less what still waits behind the last frames.
    EXPECT_GT(samples, std::size_t{7 * 48000 * 2});
    EXPECT_LE(samples, std::size_t{8 * 48000 * 2 + 4096});
    EXPECT_EQ(clip->frameAudio(100000).length, 0u);
}

TEST_F(VideoSeek, PositionRulesOfTheVideoKind) {
    Shared<clip::Video> clip = loaded(test_media::barcodeMp4());
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->seekFrame(500));
    EXPECT_EQ(clip->currentFrame(), 199) << "clamped to the last frame";
    EXPECT_FALSE(clip->seekFrame(199)) << "already there";
    EXPECT_TRUE(clip->seekTime(1.999f));
    EXPECT_EQ(clip->currentFrame(), 49) << "the fraction is dropped";
    EXPECT_FLOAT_EQ(clip->currentTime(), 49.0f / 25.0f);
    EXPECT_EQ(clip->timeToFrame(-0.5f), -12);
    ASSERT_TRUE(waitReady(*clip));
    const float proximity = clip->seekProximity().value();
    EXPECT_GT(proximity, 0.0f);
    EXPECT_LE(proximity, 1.0f);
    EXPECT_NEAR(clip->duration(), 8.0f, 0.05f);
}

TEST_F(VideoSeek, PreviewsWithoutFrameAccuracyTakeAnyFreshPicture) {
    Shared<clip::Video> clip = loaded(test_media::barcodeMp4());
    ASSERT_TRUE(clip);
    clip->setFrameAccurate(false);
    clip->setBufferWindow(0, 0);
    clip->seekFrame(120);
    ASSERT_TRUE(waitReady(*clip));
    Shared<clip::Frame> frame;
    ASSERT_TRUE(clip->acquireFrame(frame));
    // Any fresh picture near the position will do: the oldest one stored.
    EXPECT_NEAR(barcodeOf(*clip), 120, 45);
}

}  // namespace

namespace {

class VideoLive : public video_test::VideoFixture {};

TEST_F(VideoLive, ALiveClipsLengthFollowsTheRecording) {
    auto stream = std::make_shared<StreamingVideo>(*ws);
    EXPECT_EQ(stream->livePosition(), 0.0f) << "before the start";
    stream->setFixedDuration(2.0f);
    EXPECT_EQ(stream->livePosition(), 2.0f);

    Shared<clip::Video> clip = loaded(test_media::barcodeMp4());
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->isLive());
    clip->setLiveSource(stream);
    EXPECT_TRUE(clip->isLive());
    EXPECT_EQ(clip->frameCount(), 50);
    EXPECT_FLOAT_EQ(clip->duration(), 2.0f);
    clip->seekFrame(120);
    EXPECT_EQ(clip->currentFrame(), 49) << "clamped to what has been recorded";
    stream->setFixedDuration(6.0f);
    EXPECT_EQ(clip->frameCount(), 150);

    // Once the recording is gone and the source reports no live status, the clip is a file again.
    stream.reset();
    EXPECT_EQ(clip->frameCount(), 150);
    EXPECT_FALSE(clip->isLive());
}

TEST_F(VideoLive, TheLivePositionIsTheTimeSinceTheStartLessTheDelay) {
    StreamingVideo stream(*ws);
    stream.setLiveDelay(3600.0f);
    stream.start(StreamingVideoParams{}, ws->watcherMaster().makeWatcher(), [] {});
    EXPECT_EQ(stream.livePosition(), 0.0f) << "never below 0";
    stream.setLiveDelay(0.0f);
    EXPECT_GE(stream.livePosition(), 0.0f);
    EXPECT_LT(stream.livePosition(), 60.0f);
}

}  // namespace
