// Clip pictures read back off-screen: the frame reader behind the first video frame, the JPEG
// preview of a clip and the frame request worker's RGB mode.

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "clip/clip_preview.h"
#include "clip/frame_request_worker.h"
#include "clip/image.h"
#include "clip/picture_texture.h"
#include "clip/read_first_video_frame.h"
#include "gl_test_support.h"
#include "support/test_media.h"
#include "util/image/codec.h"
#include "util/render/texture.h"
#include "workspace/media/file.h"
#include "workspace/media_util.h"
#include "workspace/workspace_test_support.h"

namespace {

// A 64 × 36 picture: red above, blue below.
std::string redOverBlue() {
    return test_media::generate(
        {"-f", "lavfi", "-i", "color=c=red:size=64x18[a];color=c=blue:size=64x18[b];[a][b]vstack[out0]", "-frames:v",
         "1", "-c:v", "png", "-f", "image2"},
        "png");
}
std::string tinyPicture() {
    return test_media::generate(
        {"-f", "lavfi", "-i", "color=c=green:size=16x16", "-frames:v", "1", "-c:v", "png", "-f", "image2"}, "png");
}

class ClipFramesTest : public gltest::RendererTest {
protected:
    void SetUp() override {
        gltest::RendererTest::SetUp();
        host.clipRenderer = renderer.get();
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    }
    void TearDown() override {
        ws.reset();
        gltest::RendererTest::TearDown();
    }
    Shared<clip::Image> imageClip(const std::string& path) {
        auto file = std::make_shared<media::File>(*ws, MediaID{900}, false);
        EXPECT_TRUE(file->setPath(path));
        auto image = std::make_shared<clip::Image>(*ws);
        EXPECT_TRUE(ws_test::run(*ws, image->load(file)));
        return image;
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws;
};

TEST_F(ClipFramesTest, TheFirstFrameComesBackAsRgbTopRowFirst) {
    Shared<clip::Image> image = imageClip(redOverBlue());
    AsyncResult<Image> frame = ws_test::run(*ws, media_util::readFirstVideoFrame(*ws, image));
    ASSERT_TRUE(frame.ok()) << frame.errorText();
    const Image& rgb = frame.get();
    EXPECT_EQ(rgb.width, 64);
    EXPECT_EQ(rgb.height, 36);
    auto pixel = [&](int x, int y) {
        const u8* p = rgb.pixels.data() + y * rgb.stride + x * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The source's colours went through YUV, so within a few levels.
    auto near = [](std::vector<int> got, std::vector<int> want) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (std::abs(got[i] - want[i]) > 4) return false;
        }
        return true;
    };
    EXPECT_TRUE(near(pixel(10, 4), {255, 0, 0})) << "red on top, in R, G, B order";
    EXPECT_TRUE(near(pixel(10, 30), {0, 0, 255}));

    // A clip gone before its frame is read ends with an error text.
    Weak<clip::Clip> gone;
    {
        Shared<clip::Image> shortLived = imageClip(redOverBlue());
        gone = shortLived;
    }
    EXPECT_EQ(ws_test::run(*ws, media_util::readFirstVideoFrame(*ws, gone)).errorText(),
              "Failed to read frame: Clip expired");
}

TEST_F(ClipFramesTest, AClipPreviewIsA320By180Jpeg) {
    for (const std::string& path : {redOverBlue(), tinyPicture()}) {
        Shared<clip::Image> image = imageClip(path);
        const std::vector<char> jpeg = media_util::renderClipThumbnailJpeg(*image);
        ASSERT_GT(jpeg.size(), 2u);
        EXPECT_EQ(static_cast<u8>(jpeg[0]), 0xFF);
        EXPECT_EQ(static_cast<u8>(jpeg[1]), 0xD8);
        Optional<Image> decoded = image::decode(jpeg.data(), jpeg.size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 320);
        EXPECT_EQ(decoded->height, 180);
    }
}

TEST_F(ClipFramesTest, RgbFrameRequestsDrawTheClipAndRefuseTinyOnes) {
    Shared<clip::Image> image = imageClip(redOverBlue());
    clip::FrameRequestWorker worker(*ws, clip::FrameRequestWorker::Mode::rgb, image, 50);
    Shared<clip::FrameResult> answer;
    bool answered = false;
    worker.request(2, [&](Shared<clip::FrameResult> r) {
        answer = std::move(r);
        answered = true;
    });
    for (int i = 0; i < 20 && !answered; ++i) ws->eventQueue()->process(10);
    ASSERT_TRUE(answer);
    const cv::Mat matrix = answer->matrix();
    EXPECT_EQ(matrix.cols, 64);
    EXPECT_EQ(matrix.rows, 36);
    EXPECT_EQ(matrix.type(), CV_8UC3);
    EXPECT_GT(matrix.at<cv::Vec3b>(4, 10)[0], 248) << "RGB, red on top";
    EXPECT_LT(matrix.at<cv::Vec3b>(4, 10)[2], 8);

    Shared<clip::Image> tiny = imageClip(tinyPicture());
    clip::FrameRequestWorker tinyWorker(*ws, clip::FrameRequestWorker::Mode::rgb, tiny, 50);
    answered = false;
    tinyWorker.request(0, [&](Shared<clip::FrameResult> r) {
        answer = std::move(r);
        answered = true;
    });
    for (int i = 0; i < 20 && !answered; ++i) ws->eventQueue()->process(10);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer) << "a 16 x 16 clip has invalid dimensions";
}

TEST_F(ClipFramesTest, AWebpPictureBecomesAMipmappedTexture) {
    Image picture = image::allocate(6, 4, Pixel::RGBA32);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<u8>(i * 5);
    uniqdata<unsigned char> webp = image::encode(picture, ImageFileType::WebP);
    Optional<Image> decoded = media_util::decodeWebpImage(webp.data(), webp.size());
    ASSERT_TRUE(decoded);
    Texture texture(renderer.get());
    media_util::createTextureFromImage(*decoded, renderer.get(), texture);
    EXPECT_TRUE(texture.isValid());
    EXPECT_EQ(texture.size(), (GenericVec::Vec2<u32>{6, 4}));
    EXPECT_TRUE(texture.isMipmapped());
}

}  // namespace
