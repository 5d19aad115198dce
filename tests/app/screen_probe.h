#pragma once
// Pictures of the X display for the walk-throughs on X: one frame grabbed into a PNG and read
// back, and the share of a box's pixels that pass a colour test.

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program_process.h"
#include "support/x_screen_grab.h"
#include "util/image/image.h"
#include "util/image/load.h"

namespace apptest {

// The display now, saved at `path` (a PNG) and read back; an empty image when either failed.
inline Image grabScreenImage(const std::string& path) {
    EXPECT_EQ(grabScreen(path), 0);
    Optional<Image> picture = image::loadRgba(ImageSource{path, true});
    EXPECT_TRUE(picture) << path;
    return picture ? std::move(*picture) : Image{};
}

// The display now, read without a file in between: for the pictures a test only looks at.
inline Image grabScreenPixels() {
    const char* display = std::getenv("DISPLAY");
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const std::string failure = xgrab::grabRootToRgb(display ? display : "", width, height, rgb);
    EXPECT_TRUE(failure.empty()) << "screen grab: " << failure;
    if (!failure.empty()) return Image{};
    Image packed;
    packed.format = Pixel::RGB24;
    packed.width = width;
    packed.height = height;
    packed.stride = width * 3;
    packed.pixels = uniqdata<unsigned char>::copyOf(rgb.data(), rgb.size());
    return image::convert(packed, Pixel::RGBA32);
}

// The share of the pixels in the box x0..x1, y0..y1 (every second one on both axes) whose red,
// green and blue pass `test`; 0 when the box does not fit in the image.
template <class Test>
double pixelShare(const Image& image, int x0, int y0, int x1, int y1, Test test) {
    if (static_cast<int>(image.width) < x1 || static_cast<int>(image.height) < y1) return 0.0;
    int passing = 0, total = 0;
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            const u8* p = image.pixels.data() + static_cast<std::size_t>(y) * image.stride +
                          static_cast<std::size_t>(x) * 4;
            passing += test(p[0], p[1], p[2]);
            ++total;
        }
    }
    return total ? static_cast<double>(passing) / total : 0.0;
}

// Grabs the display into `path` until `shows` holds for the picture (thumbnails and pictures the
// program loads in the background), a minute at most; the last picture taken.
template <class Shows>
Image grabScreenUntil(const std::string& path, Shows shows) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        Image picture = grabScreenImage(path);
        if (shows(picture) || std::chrono::steady_clock::now() >= deadline) return picture;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

}  // namespace apptest
