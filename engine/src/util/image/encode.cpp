#include <vector>

#include <webp/encode.h>

#include "util/fs/file.h"
#include "util/image/codec.h"
#include "util/image/stb_codecs.h"
#include "util/thread_info.h"

namespace image {

namespace {

constexpr float kWebpQuality = 90.0f;

bool isEncodable(Pixel format) { return format == Pixel::RGB24 || format == Pixel::RGBA32; }

bool encodePng(const Image& image, std::vector<u8>& out) {
    if (!image.pixels) return false;
    return stb::writePng(out, image.width, image.height, bytesPerPixel(image.format), image.pixels.data(),
                         image.stride);
}

}  // namespace

uniqdata<unsigned char> encode(const Image& image, ImageFileType type) {
    if (!isEncodable(image.format)) verifyFailed("Unsupported pixel format for png write");
    if (type == ImageFileType::PNG) {
        std::vector<u8> png;
        if (!encodePng(image, png)) return {};
        return uniqdata<unsigned char>::copyOf(png.data(), png.size());
    }
    if (!image.pixels) return {};
    uint8_t* output = nullptr;
    const std::size_t size =
        image.format == Pixel::RGBA32
            ? WebPEncodeRGBA(image.pixels.data(), image.width, image.height, image.stride, kWebpQuality, &output)
            : WebPEncodeRGB(image.pixels.data(), image.width, image.height, image.stride, kWebpQuality, &output);
    uniqdata<unsigned char> result;
    if (size > 0) result = uniqdata<unsigned char>::copyOf(output, size);
    WebPFree(output);
    return result;
}

bool writeSurfacePng(const Image& image, ByteSink sink) {
    if (!isEncodable(image.format)) return false;
    std::vector<u8> png;
    if (!encodePng(image, png)) return false;
    return sink(png.data(), png.size());
}

bool saveSurfacePng(const Image& image, std::string_view path) {
    return writeSurfacePng(image, [path](const void* data, std::size_t size) { return writeFile(path, data, size); });
}

}  // namespace image
