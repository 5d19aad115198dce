#include <gtest/gtest.h>

#include <fstream>

#include "clip/frame.h"
#include "clip/image.h"
#include "support/test_media.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace {

class ImageClipTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    Shared<clip::Image> loadImage(const std::string& path, std::string* error) {
        auto file = std::make_shared<media::File>(*ws, MediaID{800}, false);
        EXPECT_TRUE(file->setPath(path)) << path;
        auto image = std::make_shared<clip::Image>(*ws);
        Expected<EmptyType, ErrorData> loaded = ws_test::run(*ws, image->load(file));
        *error = loaded ? std::string() : loaded.error().message;
        return image;
    }

    Shared<Workspace> ws;
};

TEST_F(ImageClipTest, PicturesBecomeOneSecondStillsWithPackedFrames) {
    struct Case {
        std::string label;
        std::string path;
        u32 width, height;
        int format;  // FFmpeg's RGB24 2 or RGBA 26
    };
    const std::vector<Case> cases = {
        {"PNG with transparency", test_media::stillPngWithAlpha(), 40, 30, 26},
        {"JPEG", test_media::stillJpg(), 48, 32, 2},
        {"WebP", test_media::stillWebp(), 36, 24, 26},
        {"a video shows its first frame", test_media::videoMp4(), 64, 48, 2},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.label;
        std::string error;
        Shared<clip::Image> image = loadImage(c.path, &error);
        ASSERT_EQ(error, "") << c.label;
        EXPECT_EQ(image->size(), (clip::ClipSize{c.width, c.height})) << c.label;
        EXPECT_EQ(image->frameCount(), 30);
        EXPECT_FLOAT_EQ(image->duration(), 1.0f);
        EXPECT_TRUE(image->isStill());
        EXPECT_TRUE(image->media());

        Shared<clip::Frame> frame;
        ASSERT_TRUE(image->acquireFrame(frame)) << c.label;
        EXPECT_EQ(frame->format, c.format) << c.label;
        EXPECT_EQ(frame->kind, clip::FrameKind::none) << c.label;
        EXPECT_EQ(frame->width, static_cast<int>(c.width));
        EXPECT_EQ(frame->lumaStride, static_cast<int>(c.width)) << "a count of pixels";
        const std::size_t bytes = std::size_t{c.width} * c.height * (c.format == 26 ? 4 : 3);
        EXPECT_EQ((c.format == 26 ? frame->packed4 : frame->packed3).size(), bytes) << c.label;
        EXPECT_TRUE((c.format == 26 ? frame->packed3 : frame->packed4).empty()) << c.label;
    }
}

TEST_F(ImageClipTest, PositionIsStoredUncheckedAndBadFilesFail) {
    std::string error;
    Shared<clip::Image> image = loadImage(test_media::stillJpg(), &error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(image->seekFrame(100));
    EXPECT_EQ(image->currentFrame(), 100);
    EXPECT_NEAR(image->currentTime(), 3.333f, 0.001f);
    EXPECT_TRUE(image->isFrameReady());

    const std::string noise = dir.file("noise.jpg");
    std::ofstream(noise) << "definitely not a JPEG";
    Shared<clip::Image> broken = loadImage(noise, &error);
    EXPECT_EQ(error, "Failed to load image");
    EXPECT_EQ(broken->size(), clip::ClipSize{});
    EXPECT_TRUE(broken->media()) << "the media stays set";
    Shared<clip::Frame> frame;
    EXPECT_FALSE(broken->acquireFrame(frame));
    ASSERT_TRUE(frame) << "an empty frame replaces the caller's";
    EXPECT_EQ(frame->format, -1);
}

}  // namespace
