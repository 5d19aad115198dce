#include "cards/video_player/screenshot_crop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include "util/image/codec.h"

namespace {

PixelSpan cropAxis(float position, float extent, int size) {
    const int start = static_cast<int>(position * static_cast<float>(size));
    const int length = static_cast<int>(extent * static_cast<float>(size));
    int a = start;
    int b = start + length;
    if (length < 0) std::swap(a, b);
    return {std::clamp(a, 0, size), std::clamp(b, 0, size)};
}

}  // namespace

std::optional<PixelCrop> screenshotCrop(const ScreenshotRegion& region, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const PixelCrop crop{cropAxis(region.x, region.w, width), cropAxis(region.y, region.h, height)};
    if (crop.width() <= 0 || crop.height() <= 0) return std::nullopt;
    return crop;
}

Image cropBottomUpRgb(const Image& picture, const PixelCrop& crop) {
    Image out;
    out.format = Pixel::RGB24;
    out.width = crop.width();
    out.height = crop.height();
    out.stride = 3 * out.width;
    const std::size_t bytes = static_cast<std::size_t>(out.stride) * static_cast<std::size_t>(out.height);
    out.pixels = uniqdata<unsigned char>::allocate(bytes);
    for (int row = 0; row < out.height; ++row) {
        const int sourceRow = picture.height - 1 - (crop.y.start + row);
        const unsigned char* from = picture.pixels.data() + static_cast<std::size_t>(sourceRow) * picture.stride +
                                    3 * static_cast<std::size_t>(crop.x.start);
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(row) * out.stride, from,
                    static_cast<std::size_t>(out.stride));
    }
    return out;
}

bool writePngReplacing(const Image& image, const std::string& path) {
    const uniqdata<unsigned char> encoded = image::encode(image, ImageFileType::PNG);
    if (encoded.size() == 0) return false;
    const std::string temporary = path + ".part-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
