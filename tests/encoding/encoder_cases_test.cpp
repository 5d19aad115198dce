// The encoder's set-up and its corner cases: unknown containers, GOP and thread counts, the
// stamps and gaps of the sound, conversions finishing out of order, the seek callback and a sink
// that stops accepting bytes.

#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "encode_test_support.h"

namespace {

using namespace encode_test;

TEST(EncoderCases, AnUnknownExtensionFailsBeforeAnyEncoderOpens) {
    const std::string path = outputPath("unknown.xyz").string();
    clip::io::Uploader sink;
    const PipelineRun run = runPipeline(sink, setupFor(path, AV_CODEC_ID_H264, AV_CODEC_ID_AAC, true), 1, false);
    EXPECT_FALSE(run.opened);
    EXPECT_EQ(run.openError, "Unknown video format");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(EncoderCases, GopTimeBaseAndThreadsFollowTheRateAndTheMachine) {
    struct Case {
        float fps;
        unsigned hardwareThreads;
        int gop;
        int threads;
        double timeBase;
    };
    for (const Case& c : {Case{25.0f, 4, 62, 4, 1 / 25.0}, Case{29.97f, 48, 74, 16, 1 / 29.97},
                          Case{25.0f, 16, 62, 16, 1 / 25.0}, Case{50.0f, 1, 125, 1, 1 / 50.0}}) {
        SCOPED_TRACE(fmt::format("{} fps, {} threads", c.fps, c.hardwareThreads));
        const std::string path = outputPath("gop.mp4").string();
        encoding::EncoderSetup setup = setupFor(path, AV_CODEC_ID_H264, AV_CODEC_ID_AAC, false);
        setup.fps = c.fps;
        setup.hardwareThreads = c.hardwareThreads;
        clip::io::Uploader sink;
        const PipelineRun run = runPipeline(sink, setup, 3, false);
        ASSERT_TRUE(run.opened) << run.openError;
        EXPECT_EQ(run.figures.gopSize, c.gop);
        EXPECT_EQ(run.figures.threadCount, c.threads);
        EXPECT_NEAR(double(run.figures.timeBaseNum) / run.figures.timeBaseDen, c.timeBase, 1e-9);
    }
}

TEST(EncoderCases, TheFirstSoundFrameIsStampedWithItsFrameSize) {
    struct Case {
        AVCodecID codec;
        const char* extension;
        i64 firstPts;
    };
    for (const Case& c : {Case{AV_CODEC_ID_OPUS, "webm", 960}, Case{AV_CODEC_ID_AAC, "mp4", 1024}}) {
        const std::string path = outputPath(fmt::format("stamp.{}", c.extension)).string();
        const i32 video = c.codec == AV_CODEC_ID_OPUS ? AV_CODEC_ID_VP8 : AV_CODEC_ID_H264;
        clip::io::Uploader sink;
        const PipelineRun run = runPipeline(sink, setupFor(path, video, c.codec, true), 5, true);
        ASSERT_TRUE(run.opened) << run.openError;
        EXPECT_EQ(run.figures.firstAudioPts, c.firstPts) << avcodec_get_name(c.codec);
    }
}

TEST(EncoderCases, SilenceFillsTheFramesThatCameWithoutSound) {
    // Frames 10 to 29 carry no sound: 20 frames of 1920 samples become silence in whole Opus
    // frames, and the sound still ends with the pictures.
    const std::string path = outputPath("gap.webm").string();
    clip::io::Uploader sink;
    const PipelineRun run = runPipeline(sink, setupFor(path, AV_CODEC_ID_VP8, AV_CODEC_ID_OPUS, true), FrameCount, true,
                                        [](int frame) { return frame < 10 || frame >= 30; });
    ASSERT_TRUE(run.opened) << run.openError;
    ASSERT_FALSE(run.failed) << run.failureText;
    EXPECT_EQ(run.figures.silentSamples, u64(20 * SamplesPerFrame));
    EXPECT_EQ(run.figures.samplesEmitted, u64(FrameCount * SamplesPerFrame));
    const ReadBack back = readBack(path);
    EXPECT_GE(double(back.audioSamples) / 48000.0, 2.0 - 1e-3);
}

TEST(EncoderCases, FramesConvertedOutOfOrderAreEncodedInOrder) {
    // Every third conversion is held back, so later frames finish converting first.
    const std::string path = outputPath("order.mkv").string();
    encoding::EncoderSetup setup = setupFor(path, AV_CODEC_ID_MJPEG, AV_CODEC_ID_FLAC, true);
    setup.beforeConvert = [](u64 sequence) {
        if (sequence % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(15));
    };
    clip::io::Uploader sink;
    const PipelineRun run = runPipeline(sink, std::move(setup), FrameCount, true);
    ASSERT_TRUE(run.opened) << run.openError;
    EXPECT_EQ(run.framesEncoded, u32(FrameCount));
    const ReadBack back = readBack(path);
    std::vector<int> expected(FrameCount);
    for (int i = 0; i < FrameCount; ++i) expected[size_t(i)] = i;
    EXPECT_EQ(back.frameNumbers, expected);
}

TEST(EncoderCases, ReadBacksOfChangingSizesAreEachConvertedAtTheirOwnSize) {
    // Every third read-back is three quarters wide, every third after it three quarters high,
    // each in a buffer of exactly its rows: the converters keep their scaler only while the size
    // stays, and black fills what a read-back does not reach.
    const std::string path = outputPath("sizes.mkv").string();
    clip::io::Uploader sink;
    std::string error;
    sink.openFile(path, [&](std::string e) { error = std::move(e); });
    ASSERT_TRUE(error.empty()) << error;
    encoding::EncoderSetup setup = setupFor(path, AV_CODEC_ID_MJPEG, AV_CODEC_ID_FLAC, false);
    setup.sink = &sink;
    encoding::Encoder encoder;
    ASSERT_TRUE(encoder.open(std::move(setup), error)) << error;
    const std::vector<u8> rgba = patternRgba();
    for (int i = 0; i < FrameCount; ++i) {
        encoding::EncoderFrame full = makeFrame(rgba, i, nullptr);
        const int columns = i % 3 == 1 ? Width * 3 / 4 : Width;
        const int rows = i % 3 == 2 ? Height * 3 / 4 : Height;
        encoding::EncoderFrame frame;
        frame.width = columns;
        frame.height = rows;
        frame.stride = columns * 4;
        frame.pixelBytes = u64(frame.stride) * u64(rows);
        frame.pixels = std::make_unique<u8[]>(frame.pixelBytes);
        for (int y = 0; y < rows; ++y)
            std::memcpy(frame.pixels.get() + size_t(y) * size_t(frame.stride),
                        full.pixels.get() + size_t(y) * size_t(full.stride), size_t(frame.stride));
        encoder.push(std::move(frame));
    }
    encoder.requestFinish();
    encoder.join();
    ASSERT_FALSE(encoder.failed()) << encoder.failureText();

    const ReadBack back = readBack(path);
    ASSERT_EQ(back.frameNumbers.size(), size_t(FrameCount));
    for (int i = 0; i < FrameCount; ++i) {
        SCOPED_TRACE(fmt::format("frame {}", i));
        EXPECT_EQ(back.frameNumbers[size_t(i)], i);
        const auto [right, bottom] = back.probes[size_t(i)];
        // The pattern's lower half is mid grey; black stays far below it.
        EXPECT_EQ(right > 90, i % 3 != 1) << right;
        EXPECT_EQ(bottom > 90, i % 3 != 2) << bottom;
    }
}

// Records the seeks it is given.
class SeekRecordingSink : public clip::io::Uploader {
public:
    void seek(i64 offset, int whence) override {
        lastOffset = offset;
        lastWhence = whence;
    }
    i64 lastOffset = -1;
    int lastWhence = -1;
};

TEST(EncoderCases, TheSizeQueryAnswersMinusOneAndOtherSeeksReachTheSink) {
    SeekRecordingSink sink;
    EXPECT_EQ(encoding::Encoder::seekOutput(sink, 0, AVSEEK_SIZE), -1);
    EXPECT_EQ(sink.lastWhence, -1);
    EXPECT_EQ(encoding::Encoder::seekOutput(sink, 1234, SEEK_SET), 0);
    EXPECT_EQ(sink.lastOffset, 1234);
    EXPECT_EQ(sink.lastWhence, SEEK_SET);
}

// A disk that fills up: accepts `limit` bytes, then refuses every write with the file sink's
// error text.
class FullDiskSink : public clip::io::Uploader {
public:
    explicit FullDiskSink(u64 limit) : limit_(limit) {}
    bool write(const u8* bytes, size_t length) override {
        if (bytesWritten_ + length > limit_) {
            setError("An error occurred while writing to file: No space left on device");
            return false;
        }
        return clip::io::Uploader::write(bytes, length);
    }

private:
    u64 limit_;
};

TEST(EncoderCases, ASinkThatRefusesBytesFailsTheRunAndLeavesNoFile) {
    struct Case {
        u64 limit;
        AVCodecID video;
        AVCodecID audio;
        const char* extension;
        const char* failure;
    };
    const char* diskFull = "An error occurred while writing to file: No space left on device";
    // 0: not even the header lands; the others stop in the middle of the pictures.
    for (const Case& c :
         {Case{0, AV_CODEC_ID_PNG, AV_CODEC_ID_PCM_S16LE, "mov", "avformat_write_header failure:  (Error code -5"},
          Case{100'000, AV_CODEC_ID_PNG, AV_CODEC_ID_PCM_S16LE, "mkv", diskFull},
          Case{40'000, AV_CODEC_ID_MJPEG, AV_CODEC_ID_AAC, "mp4", diskFull}}) {
        SCOPED_TRACE(c.limit);
        const std::string path = outputPath(fmt::format("full_disk_{}.{}", c.limit, c.extension)).string();
        FullDiskSink sink(c.limit);
        const PipelineRun run = runPipeline(sink, setupFor(path, c.video, c.audio, true), FrameCount, true);
        ASSERT_TRUE(run.opened) << run.openError;
        EXPECT_TRUE(run.failed);
        EXPECT_TRUE(run.failureText.starts_with(c.failure)) << run.failureText;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
