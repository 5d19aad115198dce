#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/programdata/test_archive.h"
#include "util/image/codec.h"
#include "util/image/load.h"

namespace {

class ImageLoadTest : public ArchiveFixture {};

Image stripes(i32 width, i32 height, Pixel format) {
    Image img = image::allocate(width, height, format);
    const int bpp = image::bytesPerPixel(format);
    for (i32 y = 0; y < height; ++y)
        for (i32 x = 0; x < width; ++x)
            for (int c = 0; c < bpp; ++c) img.pixels[y * img.stride + x * bpp + c] = static_cast<u8>((x + c) * 50);
    return img;
}

std::vector<std::uint8_t> encoded(const Image& img, ImageFileType type) {
    uniqdata<unsigned char> bytes = image::encode(img, type);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST_F(ImageLoadTest, FromTheArchiveAndFromFiles) {
    add("icons/media.webp", encoded(stripes(8, 8, Pixel::RGBA32), ImageFileType::WebP));
    add("textures/plain.png", encoded(stripes(5, 3, Pixel::RGB24), ImageFileType::PNG));
    add("broken.png", test_archive::noise(300));
    open();
    test_archive::writeBytes(dir / "outside.png", encoded(stripes(4, 2, Pixel::RGB24), ImageFileType::PNG));

    Optional<Image> icon = image::load({"icons/media.webp", false});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->format, Pixel::RGBA32);
    EXPECT_EQ(icon->width, 8);

    Optional<Image> outside = image::load({dir / "outside.png", true});
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->format, Pixel::RGB24);
    EXPECT_EQ(outside->width, 4);

    // loadRgba widens RGB with opaque alpha.
    Optional<Image> rgba = image::loadRgba({"textures/plain.png", false});
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->format, Pixel::RGBA32);
    EXPECT_EQ(rgba->stride, 20);
    EXPECT_EQ(rgba->pixels[2 * 20 + 4 * 4 + 0], 200);
    EXPECT_EQ(rgba->pixels[2 * 20 + 4 * 4 + 3], 255);

    Optional<Image> grey = image::loadConverted({"textures/plain.png", false}, Pixel::Gray8);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->format, Pixel::Gray8);

    EXPECT_FALSE(image::load({"broken.png", false}));
    EXPECT_FALSE(image::load({"missing.png", false}));
    EXPECT_FALSE(image::load({"textures/plain.png", true})) << "an external path is not an archive name";
}

TEST_F(ImageLoadTest, AMissingFileIsNotLogged) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(image::load({dir / "nowhere.webp", true}));
    EXPECT_FALSE(image::loadRgba({dir / "nowhere.webp", true}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
