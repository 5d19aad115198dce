#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "clip/video_probe_rules.h"
#include "video_test_support.h"

namespace {

using video_test::VideoFixture;

class VideoLoad : public VideoFixture {};

// A copy of the first bytes of a file.
std::string truncatedCopy(const std::string& source, const std::string& target, std::size_t bytes) {
    std::ifstream in(source, std::ios::binary);
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    std::ofstream(target, std::ios::binary) << data;
    return target;
}

std::string randomBytes(const std::string& target, std::size_t bytes) {
    std::mt19937 random(7);
    std::string data(bytes, '\0');
    for (char& c : data) c = static_cast<char>(random());
    std::ofstream(target, std::ios::binary) << data;
    return target;
}

TEST_F(VideoLoad, EachFailureHasItsText) {
    const std::string missing = dir.file("missing.mp4");
    const std::string noise = randomBytes(dir.file("noise.mp4"), 100'000);
    const std::string truncated = truncatedCopy(test_media::barcodeMp4(), dir.file("cut.mp4"), 3'000);
    const std::string empty = dir.file("empty.mp4");
    std::ofstream{empty};
    // What is wrong with a file that is no media, in FFmpeg's words.
    const std::string NotMedia =
        "Cannot open source file: not a media file FFmpeg can read (Invalid data found when processing input)";
    struct Case {
        std::string label;
        std::string path;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"missing file", missing, fmt::format("Failed to open file \"{}\": No such file or directory", missing)},
        {"random bytes", noise, NotMedia + "\nPath: " + noise},
        {"truncated before the streams", truncated, NotMedia + "\nPath: " + truncated},
        {"empty file", empty, "Cannot open source file: the file is empty\nPath: " + empty},
        {"sound only", test_media::audioM4a(), "Cannot find any video stream"},
        {"63 wide",
         test_media::patternVideo("ffv1", "yuv444p", "64x64", "25", "0.2", "matroska", "mkv", {"-vf", "scale=63:64"}),
         "Invalid video dimensions"},
        {"8193 wide",
         test_media::patternVideo("ffv1", "yuv444p", "8192x64", "25", "0.08", "matroska", "mkv",
                                  {"-vf", "scale=8193:64"}),
         "Invalid video dimensions"},
        {"201 fps", test_media::patternVideo("ffv1", "yuv420p", "64x64", "201", "0.05", "matroska", "mkv"),
         "Invalid video framerate (avg 201, r 201)"},
        {"yuv444p10le", test_media::patternVideo("libx264", "yuv444p10le", "64x64", "25", "0.2", "mp4", "mp4"),
         "Pixel format 68 is not supported"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.label << ": ffmpeg could not generate the file";
        AsyncResult<Shared<clip::Clip>> result = load(c.path);
        EXPECT_FALSE(result.ok()) << c.label;
        EXPECT_EQ(result.errorText(), c.error) << c.label;
    }
}

TEST_F(VideoLoad, LimitsThatStillLoad) {
    struct Case {
        std::string label;
        std::string path;
        clip::ClipSize size;
        float fps;
    };
    const std::vector<Case> cases = {
        {"64 by 64",
         test_media::patternVideo("ffv1", "yuv444p", "64x64", "25", "0.2", "matroska", "mkv"),
         {64, 64},
         25},
        {"200 fps",
         test_media::patternVideo("ffv1", "yuv420p", "64x64", "200", "0.05", "matroska", "mkv"),
         {64, 64},
         200},
        {"720x576 at SAR 4:3 is 960 wide", test_media::anamorphicMp4(), {960, 576}, 25},
        {"VP9 in webm", test_media::vp9Webm(), {320, 240}, 25},
        {"AV1", test_media::av1Mkv(), {320, 240}, 25},
        {"10-bit", test_media::tenBitMp4(), {320, 240}, 25},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.label;
        Shared<clip::Video> clip = loaded(c.path);
        ASSERT_TRUE(clip) << c.label;
        EXPECT_EQ(clip->size(), c.size) << c.label;
        EXPECT_FLOAT_EQ(clip->fps(), c.fps) << c.label;
        ASSERT_TRUE(waitReady(*clip)) << c.label;
        Shared<clip::Frame> frame;
        ASSERT_TRUE(clip->acquireFrame(frame)) << c.label;
        EXPECT_EQ(frame->kind, clip::FrameKind::planarYuv) << c.label;
    }
}

TEST_F(VideoLoad, TenBitFramesAreHighBitDepth) {
    Shared<clip::Video> clip = loaded(test_media::tenBitMp4());
    ASSERT_TRUE(clip);
    ASSERT_TRUE(waitReady(*clip));
    Shared<clip::Frame> frame;
    ASSERT_TRUE(clip->acquireFrame(frame));
    EXPECT_TRUE(frame->highBitDepth);
    EXPECT_GE(frame->lumaStride, 2 * frame->width);
    EXPECT_EQ(frame->uRows, frame->height / 2);
}

TEST_F(VideoLoad, RotationFromTheStreamAndTheProgramsMark) {
    struct Case {
        int degrees;
        int code;
        clip::ClipSize size;
    };
    // 270 is a display matrix of -90 degrees, which is shown unrotated.
    for (const Case& c : {Case{90, 1, {180, 320}}, Case{180, 2, {320, 180}}, Case{270, 0, {320, 180}}}) {
        Shared<clip::Video> clip = loaded(test_media::barcodeRotated(c.degrees));
        ASSERT_TRUE(clip) << c.degrees;
        EXPECT_EQ(clip->rotation(), c.code) << c.degrees;
        EXPECT_EQ(clip->size(), c.size) << c.degrees;
        ASSERT_TRUE(waitReady(*clip));
        Shared<clip::Frame> frame;
        ASSERT_TRUE(clip->acquireFrame(frame));
        EXPECT_EQ(frame->rotation, c.code);
        EXPECT_EQ(frame->displaySize(), c.size);
    }

    struct Mark {
        std::string comment;
        bool made;
    };
    for (const Mark& m : {Mark{"Rendered via Orvanta 1.11.26", true}, Mark{"cut with Orvanta", true},
                          Mark{"rendered via ORVANTA", false}, Mark{"a holiday", false}}) {
        Shared<clip::Video> clip = loaded(test_media::barcodeWithComment(m.comment));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->madeByProgram(), m.made) << m.comment;
    }
    Shared<clip::Video> plain = loaded(test_media::barcodeMp4());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->madeByProgram());
}

TEST(VideoRules, FrameRateLengthAndWidth) {
    using namespace clip::video_rules;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // avg 0/0 is NaN: the base rate decides.
    EXPECT_EQ(chooseFrameRate(nan, 25.0f).value(), 25.0f);
    EXPECT_EQ(chooseFrameRate(0.25f, 30.0f).value(), 0.25f);
    EXPECT_EQ(chooseFrameRate(200.0f, 30.0f).value(), 200.0f);
    EXPECT_EQ(chooseFrameRate(0.24f, 200.5f), Optional<float>());
    EXPECT_EQ(invalidFrameRateText(0.24f, 200.5f), "Invalid video framerate (avg 0.24, r 200.5)");
    EXPECT_EQ(invalidFrameRateText(nan, 0.0f), "Invalid video framerate (avg nan, r 0)");

    // Rounded, not truncated: 10.01 s at 29.97 fps are 300 frames, however the product's float error falls.
    EXPECT_EQ(frameCountFor(30000.0f / 1001.0f, 10.01), 300);
    EXPECT_EQ(frameCountFor(30000.0f / 1001.0f, 4.004), 120);
    EXPECT_TRUE(isConstantFrameRate(25.0f, 25.0f));
    EXPECT_FALSE(isConstantFrameRate(113.0f / 3.0f, 60.0f));
    // A constant rate takes the nearest index; a variable one the last index at or after the picture.
    EXPECT_EQ(firstIndexShowing(2.0 / 25.0 + 0.0004, 25.0, indexTolerance(25.0f, 25.0f)), 2);
    EXPECT_EQ(firstIndexShowing(2.0 / 25.0 - 0.0004, 25.0, indexTolerance(25.0f, 25.0f)), 2);
    EXPECT_EQ(firstIndexShowing(0.5 / 30.0, 30.0, indexTolerance(30.0f, 60.0f)), 1);
    EXPECT_EQ(firstIndexShowing(1.0 / 30.0, 30.0, indexTolerance(30.0f, 60.0f)), 1);
    EXPECT_EQ(frameCountFor(25.0f, 0.0), 1);
    EXPECT_EQ(containerDurationSeconds(-1, true), 0.0);
    EXPECT_EQ(containerDurationSeconds(259'200'000'000, true), 259'200.0) << "exactly 72 h still counts";
    EXPECT_EQ(containerDurationSeconds(259'200'000'001, true), 0.0);
    EXPECT_EQ(containerDurationSeconds(5'000'000, false), 0.0);

    EXPECT_EQ(displayWidth(720, 4.0f / 3.0f, 8192), 960);
    EXPECT_EQ(displayWidth(8000, 1e30f, 8192), 8193);
}

// ffmpeg writes 300 frames for ten seconds at 29.97 fps (10.01 s): every one of them counts.
TEST_F(VideoLoad, TenSecondsAtNtscRateHaveEveryDecodedFrame) {
    Shared<clip::Video> clip = loaded(test_media::ntscTenSecondsMp4());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 300);
    EXPECT_NEAR(clip->duration(), 10.0f, 0.05f);
}

}  // namespace
