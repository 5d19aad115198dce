#include "gl_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <fmt/core.h>

#include "util/image/codec.h"
#include "util/log.h"
#include "util/programdata/program_data.h"
#include "util/sdl/video.h"
#include "util/thread_info.h"
#include "support/test_paths.h"

namespace gltest {

std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    return out << fmt::format("rgba({}, {}, {}, {})", p.r, p.g, p.b, p.a);
}

void startVideo() {
    // Checks in the code under test throw instead of aborting the test process.
    setVerifyFailureMode(1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!sdl::isVideoInitialized()) sdl::initVideo();
    if (!ProgramData::isOpen()) {
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    }
}

void WindowTest::SetUp() {
    startVideo();
    WindowSettings settings;
    settings.title = "test";
    settings.width = 320;
    settings.height = 240;
    settings.hasSize = true;
    settings.hidden = true;
    window = Window::create(settings);
}

void WindowTest::TearDown() {
    window.reset();
}

void RendererTest::SetUp() {
    WindowTest::SetUp();
    renderer = std::make_unique<Renderer>(*window);
}

void RendererTest::TearDown() {
    renderer.reset();
    WindowTest::TearDown();
}

Canvas::Canvas(Renderer& renderer, int width, int height, bool multisample)
    : renderer_(renderer), width_(width), height_(height), framebuffer_(renderer, multisample, false) {
    EXPECT_TRUE(framebuffer_.resize({static_cast<u32>(width), static_cast<u32>(height)}, FramebufferFormat::Rgba,
                                    1, false, false));
    target_ = renderer.pushFramebuffer(&framebuffer_);
    viewport_ = renderer.pushViewport(0, 0, width, height);
    renderer.pushMatrix(Mat4::ortho(0, static_cast<float>(width), static_cast<float>(height), 0));
    renderer.clear(Black);
}

Canvas::~Canvas() {
    renderer_.popMatrix();
}

void Canvas::read() {
    framebuffer_.readPixels(pixels_, false);
}

Rgba Canvas::at(int x, int y) const {
    const u8* p = pixels_.data() + (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

int Canvas::countNot(Rgba expected, int x, int y, int width, int height) const {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) count += at(column, row) == expected ? 0 : 1;
    }
    return count;
}

int Canvas::countNotRgb(Rgba expected, int x, int y, int width, int height) const {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            const Rgba p = at(column, row);
            count += p.r == expected.r && p.g == expected.g && p.b == expected.b ? 0 : 1;
        }
    }
    return count;
}

std::string Canvas::savePng(const std::string& name) const {
    Image image = image::allocate(width_, height_, Pixel::RGBA32);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba p = at(x, y);
            u8* out = image.pixels.data() + static_cast<std::size_t>(y) * image.stride + x * 4;
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
        }
    }
    const std::string path = outputDirectory() + "/" + name;
    EXPECT_TRUE(image::saveSurfacePng(image, path)) << path;
    return path;
}

int countOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string outputDirectory() {
    std::filesystem::create_directories(test_paths::testOutputDir());
    return test_paths::testOutputDir();
}

}  // namespace gltest
