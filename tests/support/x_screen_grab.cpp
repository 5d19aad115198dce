#include "support/x_screen_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fstream>
#include <memory>
#include <vector>

#include "util/image/stb_codecs.h"

namespace xgrab {

std::string grabRootToRgb(const std::string& displayName, int& width, int& height, std::vector<unsigned char>& rgb) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(displayName.c_str()), XCloseDisplay);
    if (!display) return "cannot open the display " + displayName;
    const Window root = DefaultRootWindow(display.get());
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display.get(), root, &attributes)) return "cannot read the root window";
    // XDestroyImage is a macro over the image's own function table.
    auto destroy = [](XImage* image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display.get(), root, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap),
        destroy);
    if (!image) return "cannot read the screen";

    // Whatever the server's pixel layout, the masks say where red, green and blue lie.
    auto shiftOf = [](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return shift;
    };
    const int redShift = shiftOf(image->red_mask), greenShift = shiftOf(image->green_mask),
              blueShift = shiftOf(image->blue_mask);
    width = image->width;
    height = image->height;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            unsigned char* out = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> redShift);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> greenShift);
            out[2] = static_cast<unsigned char>((pixel & image->blue_mask) >> blueShift);
        }
    }
    return {};
}

std::string grabRootToPng(const std::string& displayName, const std::string& path) {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    if (std::string failure = grabRootToRgb(displayName, width, height, rgb); !failure.empty()) return failure;
    std::vector<u8> png;
    if (!image::stb::writePng(png, width, height, 3, rgb.data(), width * 3)) return "cannot encode the PNG";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return file.good() ? std::string() : "cannot write " + path;
}

}  // namespace xgrab
