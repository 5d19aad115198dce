#pragma once
// What the rendering tests share: SDL video on the offscreen driver (no X server), a hidden
// window with a renderer whose shaders come from the built archive, and an off-screen canvas that
// is drawn into with pixel coordinates from the top-left and read back pixel by pixel.

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"
#include "util/math/generic_vec.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/sdl/window.h"
#include "util/uniqdata.h"

namespace gltest {

struct Rgba {
    u8 r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The sum of the colour channels, for comparing how light two pixels are.
inline int brightness(Rgba c) { return int(c.r) + int(c.g) + int(c.b); }
std::ostream& operator<<(std::ostream& out, const Rgba& pixel);

inline constexpr Vec4f Black{0, 0, 0, 1};
inline constexpr Vec4f White{1, 1, 1, 1};
inline constexpr Vec4f Red{1, 0, 0, 1};
inline constexpr Vec4f Green{0, 1, 0, 1};
inline constexpr Vec4f Blue{0, 0, 1, 1};
inline constexpr Rgba BlackPixel{0, 0, 0, 255};
inline constexpr Rgba WhitePixel{255, 255, 255, 255};
inline constexpr Rgba RedPixel{255, 0, 0, 255};
inline constexpr Rgba GreenPixel{0, 255, 0, 255};
inline constexpr Rgba BluePixel{0, 0, 255, 255};

// Starts SDL video on the offscreen driver unless the environment names another, and opens the
// archive the build packed.
void startVideo();

// A window (hidden) for tests that need one but no renderer.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    uniqptr<Window> window;
};

// A window with a renderer.
class RendererTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    uniqptr<Renderer> renderer;
};

// An RGBA framebuffer of the given size made the render target, with a top-left pixel projection
// and the viewport on it, cleared to black. Ends when it goes out of scope.
class Canvas {
public:
    Canvas(Renderer& renderer, int width, int height, bool multisample = false);
    ~Canvas();

    // Reads the framebuffer back; pixel (x, y) from the top-left.
    void read();
    Rgba at(int x, int y) const;
    // Pixels of the rectangle that differ from the expected colour.
    int countNot(Rgba expected, int x, int y, int width, int height) const;
    // The same comparing red, green and blue only: blending translucent edges over an opaque
    // pixel lowers the framebuffer's alpha without changing the colour.
    int countNotRgb(Rgba expected, int x, int y, int width, int height) const;
    Framebuffer& framebuffer() { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes the last read-back as a PNG under the test output directory; returns the path.
    std::string savePng(const std::string& name) const;

private:
    Renderer& renderer_;
    int width_;
    int height_;
    Framebuffer framebuffer_;
    StateGuard target_;
    StateGuard viewport_;
    uniqdata<u8> pixels_;
};

int countOccurrences(const std::string& text, const std::string& part);

// The directory that tests write their pictures to (made when missing).
std::string outputDirectory();

}  // namespace gltest
