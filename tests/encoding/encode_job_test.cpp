// Render jobs driven tick by tick, headless: a clip that hands out numbered frames with sound,
// and a frame drawer that paints the frame-number pattern instead of drawing through OpenGL.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "clip/frame.h"
#include "encode_test_support.h"
#include "encoding/encode_job.h"
#include "util/ticks.h"
#include "workspace/workspace_test_support.h"

namespace {

using namespace encode_test;

// A clip of `frames` frames at 25 fps; each frame carries 1920 samples of its own sound block.
class NumberedClip : public clip::Clip {
public:
    NumberedClip(Workspace& workspace, int frames, u32 width, u32 height)
        : clip::Clip(workspace), frames_(frames), width_(width), height_(height) {}
    clip::ClipKind kind() const override { return clip::ClipKind::video; }
    void update() override {}
    int frameCount() override { return frames_; }
    bool seekFrame(int frame) override {
        position_ = frame;
        return true;
    }
    int currentFrame() override { return position_; }
    float currentTime() override { return frameToTime(position_); }
    float duration() override { return frameToTime(frames_); }
    clip::ClipSize size() override { return {width_, height_}; }
    bool isFrameReady() override { return true; }
    float fps() override { return 25.0f; }
    bool acquireFrame(Shared<clip::Frame>& out) override {
        out = std::make_shared<clip::Frame>();
        out->sound.assign(size_t(SamplesPerFrame) * 2, i16(1000));
        out->soundId = Uuid::random();
        return true;
    }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

private:
    int frames_;
    u32 width_;
    u32 height_;
    int position_ = 0;
};

// Paints the pattern's frame (current frame modulo its length) at the asked size.
class PatternDrawer : public encoding::FrameDrawer {
public:
    bool draw(clip::Clip& clip, i32 width, i32 height, bool, encoding::EncoderFrame& out) override {
        static const std::vector<u8> rgba = patternRgba();
        const int index = clip.currentFrame() % FrameCount;
        out.width = width;
        out.height = height;
        out.stride = width * 4;
        out.pixelBytes = u64(out.stride) * u64(height);
        out.pixels = std::make_unique<u8[]>(out.pixelBytes);
        for (int y = 0; y < std::min(height, Height); ++y)
            std::memcpy(out.pixels.get() + size_t(y) * size_t(out.stride),
                        rgba.data() + (size_t(index) * Height + size_t(y)) * Width * 4,
                        size_t(std::min(width, Width)) * 4);
        ++drawn;
        return true;
    }
    int drawn = 0;
};

// Remembers how the output was finished.
class FinishRecordingSink : public clip::io::Uploader {
public:
    explicit FinishRecordingSink(std::atomic<int>* finishedAs) : finishedAs_(finishedAs) {}
    void finish(bool cancelled) override {
        if (finishedAs_->load() < 0) *finishedAs_ = cancelled ? 1 : 0;
        clip::io::Uploader::finish(cancelled);
    }

private:
    std::atomic<int>* finishedAs_;
};

class EncodeJobTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    void TearDown() override { ws.reset(); }

    // A job over a clip made at once (or a creation error when `clipError` is set).
    Shared<encoding::EncodeJob> makeJob(Shared<clip::Clip> clip, const std::string& path,
                                        encoding::EncodeSettings settings, std::string clipError = {}) {
        auto drawer = std::make_unique<PatternDrawer>();
        drawer_ = drawer.get();
        auto job = std::make_shared<encoding::EncodeJob>(
            std::move(drawer),
            [clip, clipError](WatcherMaster&, Shared<media::Media>, encoding::ClipCreatedCallback callback) {
                if (!clipError.empty())
                    callback(AsyncResult<Shared<clip::Clip>>::error(clipError));
                else
                    callback(Shared<clip::Clip>(clip));
            });
        job->configureFile(nullptr, path, std::move(settings));
        job->setHardwareThreads(4);
        return job;
    }

    // Ticks until the job is done or has failed, at most `seconds`.
    static void tickUntilDone(encoding::EncodeJob& job, double seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (!job.tick(getTicksMs() + 30)) return;
            if (std::holds_alternative<workspace::processing::TaskDone>(job.status())) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static encoding::EncodeSettings mp4Settings() {
        encoding::EncodeSettings settings;
        settings.videoCodec = AV_CODEC_ID_H264;
        settings.audioCodec = AV_CODEC_ID_AAC;
        settings.audioBitrate = 128;
        settings.crf = 28;
        return settings;
    }

    Shared<Workspace> ws;
    PatternDrawer* drawer_ = nullptr;
};

TEST(EncodeSlots, TheLimitFollowsTheHardwareOrTheManualCount) {
    struct Case {
        bool automatic;
        int manual;
        unsigned threads;
        int limit;
    };
    for (const Case& c : {Case{true, 0, 1, 1}, Case{true, 0, 2, 2}, Case{true, 0, 6, 2}, Case{true, 0, 7, 3},
                          Case{true, 0, 8, 3}, Case{true, 0, 12, 3}, Case{true, 0, 13, 4}, Case{true, 5, 64, 4},
                          Case{false, 0, 64, 1}, Case{false, 3, 1, 3}}) {
        EXPECT_EQ(encoding::encodeSlotLimit(c.automatic, c.manual, c.threads), c.limit)
            << c.automatic << " " << c.manual << " " << c.threads;
    }
}

TEST(EncodeSlots, OutputSizeTakesResolutionThenClampsEachSideAndEvensOutFourTwoZero) {
    struct Case {
        u32 clipWidth, clipHeight;
        Optional<std::pair<u32, u32>> resolution, maxResolution;
        i32 codec;
        i32 width, height;
    };
    const std::pair<u32, u32> hd{1280, 720};
    for (const Case& c :
         {Case{1080, 1920, {}, hd, AV_CODEC_ID_H264, 1080, 720},
          Case{1920, 1080, std::pair<u32, u32>{640, 360}, hd, AV_CODEC_ID_H264, 640, 360},
          Case{641, 361, {}, {}, AV_CODEC_ID_H264, 640, 360}, Case{641, 361, {}, {}, AV_CODEC_ID_PNG, 641, 361},
          Case{1920, 1080, {}, std::pair<u32, u32>{1001, 4000}, AV_CODEC_ID_VP9, 1000, 1080}}) {
        encoding::EncodeSettings settings;
        settings.videoCodec = c.codec;
        settings.resolution = c.resolution;
        settings.maxResolution = c.maxResolution;
        EXPECT_EQ(encoding::encodeOutputSize(c.clipWidth, c.clipHeight, settings), std::make_pair(c.width, c.height))
            << c.clipWidth << "x" << c.clipHeight;
    }
}

TEST_F(EncodeJobTest, ARangeOf250FramesEncodes250AndReachesFullProgress) {
    const std::string path = outputPath("job_250.mp4").string();
    auto clip = std::make_shared<NumberedClip>(*ws, 300, Width, Height);
    encoding::EncodeSettings settings = mp4Settings();
    settings.begin = 0.0f;
    settings.end = 10.0f;
    auto job = makeJob(clip, path, settings);
    tickUntilDone(*job);
    ASSERT_FALSE(job->hasFailed()) << job->statusText();
    ASSERT_TRUE(std::holds_alternative<workspace::processing::TaskDone>(job->status()));
    EXPECT_EQ(job->framesEncoded(), 250u);
    EXPECT_EQ(job->totalFrames(), 250u);
    EXPECT_FLOAT_EQ(job->progress(), 1.0f);
    EXPECT_EQ(drawer_->drawn, 250);
    EXPECT_EQ(job->statusText(), "job_250.mp4");
    const ReadBack back = readBack(path);
    EXPECT_EQ(back.frameNumbers.size(), 250u);
    EXPECT_EQ(back.streams, 2);
}

TEST_F(EncodeJobTest, ARangeEndingOnItsBeginFrameFinishesAtOnce) {
    const std::string path = outputPath("job_empty.mkv").string();
    auto clip = std::make_shared<NumberedClip>(*ws, 100, Width, Height);
    encoding::EncodeSettings settings;
    settings.videoCodec = AV_CODEC_ID_MJPEG;
    settings.begin = 1.0f;
    settings.end = 1.01f;
    auto job = makeJob(clip, path, settings);
    tickUntilDone(*job, 5);
    EXPECT_TRUE(std::holds_alternative<workspace::processing::TaskDone>(job->status()));
    EXPECT_EQ(job->framesEncoded(), 0u);
    EXPECT_EQ(drawer_->drawn, 0);
}

// An event imported from another tool may reach outside its video (-3.48 to 11.52 s on a 4 s
// video): the render holds what the video has, frames 0 to 99, and ends with it instead of
// repeating the last frame for seven seconds.
TEST_F(EncodeJobTest, AnImportedEventPastTheEndRendersOnlyWhatTheVideoHas) {
    const std::string path = outputPath("job_past_end.mp4").string();
    auto clip = std::make_shared<NumberedClip>(*ws, 100, Width, Height);
    encoding::EncodeSettings settings = mp4Settings();
    settings.begin = -3.48f;
    settings.end = 11.52f;
    auto job = makeJob(clip, path, settings);
    tickUntilDone(*job);
    ASSERT_FALSE(job->hasFailed()) << job->statusText();
    ASSERT_TRUE(std::holds_alternative<workspace::processing::TaskDone>(job->status()));
    EXPECT_EQ(job->framesEncoded(), 100u);
    EXPECT_EQ(job->totalFrames(), 100u);
    const ReadBack back = readBack(path);
    ASSERT_EQ(back.frameNumbers.size(), 100u);
    for (int n = 0; n < 100; ++n) EXPECT_EQ(back.frameNumbers[n], n % FrameCount) << n;
    EXPECT_NEAR(back.videoEnd, 4.0, 0.05);
    EXPECT_LE(back.audioEnd, 4.1);
}

TEST_F(EncodeJobTest, MaxResolutionClampsATallClipSideBySide) {
    auto clip = std::make_shared<NumberedClip>(*ws, 5, 1080, 1920);
    encoding::EncodeSettings settings = mp4Settings();
    settings.maxResolution = std::pair<u32, u32>{1280, 720};
    auto job = makeJob(clip, outputPath("job_tall.mp4").string(), settings);
    ASSERT_TRUE(job->tick(getTicksMs() + 30));
    EXPECT_EQ(job->outputSize(), std::make_pair(1080, 720));
}

TEST_F(EncodeJobTest, AClipThatCannotBeMadeFailsTheJobWithItsReason) {
    auto job = makeJob(nullptr, outputPath("job_noclip.mp4").string(), mp4Settings(), "the file is gone");
    EXPECT_FALSE(job->tick(getTicksMs() + 30));
    EXPECT_TRUE(job->hasFailed());
    EXPECT_EQ(job->statusText(), "Cannot create clip: the file is gone");
    EXPECT_TRUE(std::holds_alternative<workspace::processing::TaskError>(job->status()));
}

TEST_F(EncodeJobTest, AnUnwritableOutputFailsWithTheSinksText) {
    auto clip = std::make_shared<NumberedClip>(*ws, 5, Width, Height);
    const std::string path = (std::filesystem::path(dir.str()) / "missing" / "out.mp4").string();
    auto job = makeJob(clip, path, mp4Settings());
    EXPECT_FALSE(job->tick(getTicksMs() + 30));
    EXPECT_TRUE(job->statusText().starts_with("Cannot open file for writing: ")) << job->statusText();
    EXPECT_TRUE(job->statusText().ends_with(fmt::format("(Output path: {})", path))) << job->statusText();
}

TEST_F(EncodeJobTest, CancellingARunningJobEndsItsOutputAsCancelled) {
    std::atomic<int> finishedAs{-1};
    const std::string path = outputPath("job_cancel.mkv").string();
    auto clip = std::make_shared<NumberedClip>(*ws, 1000, Width, Height);
    encoding::EncodeSettings settings;
    settings.videoCodec = AV_CODEC_ID_MJPEG;
    auto job = makeJob(clip, path, settings);
    job->setSink(std::make_unique<FinishRecordingSink>(&finishedAs));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(job->tick(getTicksMs() + 30));
    EXPECT_GT(drawer_->drawn, 0);
    job->cancel();
    job.reset();
    EXPECT_EQ(finishedAs.load(), 1);
}

}  // namespace
