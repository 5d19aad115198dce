#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include <opencv2/core.hpp>

#include "clip/frame_analysis/cut_analyser.h"
#include "clip/frame_analysis/global_shift.h"
#include "clip/frame_analysis/halve_image.h"
#include "clip/frame_analysis/image_mat.h"
#include "support/cut_media.h"

namespace {

std::vector<u8> noise(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<u8> pixels(static_cast<std::size_t>(width) * height);
    for (u8& p : pixels) p = static_cast<u8>(random() & 0xff);
    return pixels;
}

// A textured scene larger than the view, so a view can move over it.
struct Scene {
    int width = 400;
    int height = 400;
    std::vector<u8> pixels;

    Scene() : pixels(static_cast<std::size_t>(width) * height) {
        std::vector<u8> coarse = noise(width / 4 + 1, height / 4 + 1, 7);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Blocks of 4 pixels with a fine pattern over them: structure at every pyramid level.
                pixels[y * width + x] = static_cast<u8>(coarse[(y / 4) * (width / 4 + 1) + x / 4] / 2 +
                                                        ((x * 7 + y * 13) % 64));
            }
        }
    }
    // The 256 × 256 view whose top left corner is at (x, y).
    Image view(int x, int y) const {
        Image out = image::allocate(256, 256, Pixel::Gray8);
        for (int row = 0; row < 256; ++row) {
            std::copy_n(&pixels[(y + row) * width + x], 256, out.pixels.data() + row * out.stride);
        }
        return out;
    }
};

std::vector<clip::CutFound> cutsIn(const std::string& grayPath) {
    std::ifstream in(grayPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t frameBytes = 256 * 256;
    clip::CutAnalyser analyser;
    std::vector<clip::CutFound> cuts;
    for (std::size_t i = 0; (i + 1) * frameBytes <= bytes.size(); ++i) {
        Image frame = image::allocate(256, 256, Pixel::Gray8);
        std::copy_n(bytes.data() + i * frameBytes, frameBytes, frame.pixels.data());
        if (Optional<clip::CutFound> cut = analyser.analyse(frame, static_cast<int>(i))) cuts.push_back(*cut);
    }
    return cuts;
}

TEST(HalveImage, OddSizesDropTheRemainderAlikeOnOneThreadAndMany) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{2, 2}, Case{5, 3}, Case{7, 1}, Case{1, 9}, Case{101, 67}, Case{256, 256}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const std::vector<u8> source = noise(c.width, c.height, static_cast<unsigned>(c.width * 31 + c.height));
        const int w = c.width / 2, h = c.height / 2;
        std::vector<u8> expected(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const u8* s = &source[2 * y * c.width + 2 * x];
                expected[y * w + x] = static_cast<u8>((s[0] + s[1] + s[c.width] + s[c.width + 1]) >> 2);
            }
        }
        // One guard byte past the end catches a write beyond the half picture.
        std::vector<u8> single(expected.size() + 1, 0xAB), parallel(expected.size() + 1, 0xAB);
        clip::halveImage(source.data(), c.width, c.height, single.data(), false);
        clip::halveImage(source.data(), c.width, c.height, parallel.data(), true);
        EXPECT_EQ(std::vector<u8>(single.begin(), single.end() - 1), expected);
        EXPECT_EQ(parallel, single);
        EXPECT_EQ(single.back(), 0xAB);
    }
}

TEST(GlobalShift, FindsHowFarTheViewMoved) {
    const Scene scene;
    const Image previous = scene.view(70, 70);
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{5, -3}, std::pair{-12, 7}, std::pair{30, 20}, std::pair{-1, 1}}) {
        SCOPED_TRACE(testing::Message() << dx << "," << dy);
        // The view moved by (dx, dy): the current picture moved back by that lines up with the previous one.
        const Image current = scene.view(70 + dx, 70 + dy);
        const auto found = clip::estimateGlobalShift(previous.pixels.data(), current.pixels.data(), 256, 256,
                                                     previous.stride);
        EXPECT_EQ(found, (std::pair{-dx, -dy}));
    }
}

TEST(ImageToFloatMat, WrapsThePixelsWithoutACopy) {
    Image gray = image::allocate(10, 4, Pixel::Gray8);
    Image rgba = image::allocate(3, 2, Pixel::RGBA32);
    const cv::Mat grayMat = clip::imageToFloatMat(gray);
    const cv::Mat rgbaMat = clip::imageToFloatMat(rgba);
    EXPECT_EQ(grayMat.data, gray.pixels.data());
    EXPECT_EQ(grayMat.type(), CV_8UC1);
    EXPECT_EQ(grayMat.step[0], static_cast<std::size_t>(gray.stride));
    EXPECT_EQ(rgbaMat.type(), CV_8UC4);
    EXPECT_EQ(rgbaMat.cols, 3);
}

std::vector<int> framesOf(const std::vector<clip::CutFound>& cuts) {
    std::vector<int> frames;
    for (const clip::CutFound& cut : cuts) frames.push_back(cut.frame);
    return frames;
}

// Hard cuts between unrelated shots: across them the shift estimate is arbitrary, often large on
// one axis only, and every cut is found, the first one 25 frames into the range.
TEST(CutDetection, HardCutsBetweenUnlikeShotsAreFound) {
    const std::string threeShots = cut_media::grayFrames(cut_media::fixtureMp4());
    ASSERT_FALSE(threeShots.empty());
    EXPECT_EQ(framesOf(cutsIn(threeShots)), (std::vector<int>{cut_media::FirstCut, cut_media::SecondCut}));

    const std::string shortShots = cut_media::grayFrames(cut_media::shortShotsMp4());
    ASSERT_FALSE(shortShots.empty());
    const int shot = cut_media::ShortShotFrames;
    EXPECT_EQ(framesOf(cutsIn(shortShots)), (std::vector<int>{shot, 2 * shot, 3 * shot}));
}

TEST(CutDetection, APanIsNoCut) {
    const std::string frames = cut_media::grayFrames(cut_media::panMp4());
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(cutsIn(frames).empty());
}

}  // namespace
