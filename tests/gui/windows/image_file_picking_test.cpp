#include "gui/widgets/image_file_picking.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "util/image/codec.h"

namespace {

::Image solidRgba(i32 width, i32 height, unsigned char value) {
    ::Image picture = image::allocate(width, height, Pixel::RGBA32);
    for (i32 y = 0; y < height; ++y)
        for (i32 x = 0; x < 4 * width; ++x) picture.pixels.data()[y * picture.stride + x] = value;
    return picture;
}

TEST(ImageFilePicking, DeliveredSizeKeepsAspectWithinMaxWidth) {
    struct Case {
        i32 width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {1024, 512, 256, 128},
        {100, 300, 100, 300},
        {300, 7, 256, 5},   // 5.97 truncated
        {1000, 2, 256, 1},  // never zero high
        {0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto size = gui::pickedImageSize(c.width, c.height);
        EXPECT_EQ(size.x, c.expectedWidth);
        EXPECT_EQ(size.y, c.expectedHeight);
    }
}

TEST(ImageFilePicking, AreaScalingAveragesCoveredPixels) {
    // Left half black, right half white, then halved: two columns, black and white; a quarter
    // size averages one black and one white column into grey.
    ::Image source = solidRgba(4, 2, 0);
    for (i32 y = 0; y < 2; ++y)
        for (i32 x = 8; x < 16; ++x) source.pixels.data()[y * source.stride + x] = 255;
    ::Image halved = gui::scaleRgbaArea(source, 2, 1);
    ASSERT_EQ(halved.width, 2);
    ASSERT_EQ(halved.height, 1);
    EXPECT_EQ(halved.format, Pixel::RGBA32);
    EXPECT_EQ(halved.pixels.data()[0], 0);
    EXPECT_EQ(halved.pixels.data()[4], 255);
    ::Image single = gui::scaleRgbaArea(source, 1, 1);
    EXPECT_EQ(single.pixels.data()[0], 128);
}

class ImageFileLoading : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("image_file_picking_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ImageFileLoading, WidePngArrivesScaledAsRgba) {
    const std::string path = (dir / "wide.png").string();
    ASSERT_TRUE(image::saveSurfacePng(solidRgba(1024, 512, 200), path));
    Optional<::Image> picture = gui::loadPickedImage(path);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->format, Pixel::RGBA32);
    EXPECT_EQ(picture->width, 256);
    EXPECT_EQ(picture->height, 128);
    EXPECT_EQ(picture->pixels.data()[0], 200);
}

TEST_F(ImageFileLoading, TextFileNamedPngAndMissingFileGiveNothing) {
    const std::string path = (dir / "notes.png").string();
    std::ofstream(path) << "not a picture";
    EXPECT_FALSE(gui::loadPickedImage(path).has_value());
    EXPECT_FALSE(gui::loadPickedImage((dir / "missing.png").string()).has_value());
}

}  // namespace
