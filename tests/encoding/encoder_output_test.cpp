// Every container and codec pair the render window offers, rendered from the frame-number
// pattern and a tone, then read back: codec, picture format, range, comment, frame order and the
// length of the sound.

#include <gtest/gtest.h>

#include "encode_test_support.h"
#include "encoding/codec_rules.h"

namespace {

using namespace encode_test;

TEST(CodecRules, EveryOfferedCodecIsTheNamedFFmpegCodec) {
    // The codec names FFmpeg gives the ids the tables use: a renumbered or mistyped id shows here.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"webm", {"vp8", "vp9", "opus"}},
        {"mkv", {"vp9", "mjpeg", "png", "opus", "flac", "pcm_s16le", "mp3"}},
        {"mp4", {"h264", "mjpeg", "png", "aac", "mp3"}},
        {"mov", {"h264", "mjpeg", "png", "aac", "mp3", "pcm_s16le"}},
    };
    ASSERT_EQ(encoding::containerChoices().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const encoding::ContainerChoice& choice = encoding::containerChoices()[i];
        EXPECT_EQ(choice.extension, expected[i].first);
        std::vector<std::string> names;
        for (i32 id : choice.videoCodecs) names.emplace_back(avcodec_get_name(AVCodecID(id)));
        for (i32 id : choice.audioCodecs) names.emplace_back(avcodec_get_name(AVCodecID(id)));
        EXPECT_EQ(names, expected[i].second) << choice.extension;
    }

    struct AudioCase {
        AVCodecID codec;
        int frameSize;
        AVSampleFormat format;
    };
    for (const AudioCase& c :
         {AudioCase{AV_CODEC_ID_VORBIS, 64, AV_SAMPLE_FMT_FLTP}, AudioCase{AV_CODEC_ID_OPUS, 960, AV_SAMPLE_FMT_FLT},
          AudioCase{AV_CODEC_ID_MP3, 1152, AV_SAMPLE_FMT_FLTP}, AudioCase{AV_CODEC_ID_AAC, 1024, AV_SAMPLE_FMT_FLTP},
          AudioCase{AV_CODEC_ID_FLAC, 1024, AV_SAMPLE_FMT_S16},
          AudioCase{AV_CODEC_ID_PCM_S16LE, 1024, AV_SAMPLE_FMT_S16}}) {
        const encoding::AudioCodecRule rule = encoding::audioCodecRule(c.codec);
        EXPECT_EQ(rule.frameSize, c.frameSize) << avcodec_get_name(c.codec);
        EXPECT_EQ(rule.sampleFormat, c.format) << avcodec_get_name(c.codec);
    }
    EXPECT_TRUE(encoding::videoCodecRule(AV_CODEC_ID_VP8).takesDeadline);
    EXPECT_FALSE(encoding::videoCodecRule(AV_CODEC_ID_H264).takesDeadline);
    EXPECT_FALSE(encoding::videoCodecNeedsEvenSize(AV_CODEC_ID_PNG));
    EXPECT_TRUE(encoding::videoCodecNeedsEvenSize(AV_CODEC_ID_H264));
}

TEST(EncoderOutput, EveryOfferedPairRendersThePatternWithItsSound) {
    for (const encoding::ContainerChoice& choice : encoding::containerChoices()) {
        for (i32 video : choice.videoCodecs) {
            for (i32 audio : choice.audioCodecs) {
                const std::string label = fmt::format("{} {} {}", choice.extension, avcodec_get_name(AVCodecID(video)),
                                                      avcodec_get_name(AVCodecID(audio)));
                SCOPED_TRACE(label);
                const std::string path = outputPath(fmt::format("pair_{}_{}.{}", avcodec_get_name(AVCodecID(video)),
                                                                avcodec_get_name(AVCodecID(audio)), choice.extension))
                                             .string();
                clip::io::Uploader sink;
                const PipelineRun run = runPipeline(sink, setupFor(path, video, audio, true), FrameCount, true);
                ASSERT_TRUE(run.opened) << run.openError;
                ASSERT_FALSE(run.failed) << run.failureText;
                EXPECT_EQ(run.framesEncoded, u32(FrameCount));

                const ReadBack back = readBack(path);
                ASSERT_TRUE(back.opened);
                const encoding::VideoCodecRule rule = encoding::videoCodecRule(video);
                EXPECT_EQ(back.streams, 2);
                EXPECT_EQ(back.videoCodec, AVCodecID(video));
                EXPECT_EQ(back.audioCodec, AVCodecID(audio));
                EXPECT_EQ(back.pixelFormat, AVPixelFormat(rule.pixelFormat));
                if (!rule.isPng) {
                    EXPECT_EQ(back.colorRange, rule.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG);
                }
                EXPECT_EQ(back.comment, ffmpeg::renderedCommentText());

                std::vector<int> expectedNumbers(FrameCount);
                for (int i = 0; i < FrameCount; ++i) expectedNumbers[size_t(i)] = i;
                EXPECT_EQ(back.frameNumbers, expectedNumbers);

                const double audioFrame = encoding::audioCodecRule(audio).frameSize / 48000.0;
                // The encoder's sound reaches the pictures' end and passes it by less than one
                // frame; the file's sound covers it (codec priming and padding may add a little).
                EXPECT_GE(double(run.figures.samplesEmitted) / 48000.0, 2.0);
                EXPECT_LT(double(run.figures.samplesEmitted) / 48000.0, 2.0 + audioFrame);
                const double decoded = double(back.audioSamples) / 48000.0;
                EXPECT_GE(decoded, 2.0 - 1e-3);
                EXPECT_LT(decoded, 2.0 + 3 * audioFrame);
            }
        }
    }
}

TEST(EncoderOutput, WithoutAudioBitrateTheFileHasOneStream) {
    const std::string path = outputPath("video_only.mp4").string();
    clip::io::Uploader sink;
    const PipelineRun run = runPipeline(sink, setupFor(path, AV_CODEC_ID_H264, AV_CODEC_ID_AAC, false), FrameCount,
                                        true);
    ASSERT_TRUE(run.opened) << run.openError;
    const ReadBack back = readBack(path);
    EXPECT_EQ(back.streams, 1);
    EXPECT_EQ(back.frameNumbers.size(), size_t(FrameCount));
    EXPECT_EQ(run.figures.firstAudioPts, -1);
}

}  // namespace
