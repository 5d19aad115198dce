// The one translation unit that compiles stb_image (BMP only) and stb_image_write.

#include "util/image/stb_codecs.h"

#include <climits>
#include <cstdlib>

// Only BMP, which nothing else reads: JPEG and PNG go through libjpeg-turbo and libpng, whose
// readers are hardened against damaged input (stb's are not), so stb never sees those bytes.
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// A second line of defence behind the callers' own size check.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace image::stb {

bool info(const void* bytes, std::size_t length, int* width, int* height, int* channels) {
    if (length > INT_MAX) return false;
    return stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(length), width, height,
                                 channels) != 0;
}

unsigned char* load(const void* bytes, std::size_t length, int* width, int* height, int* channels) {
    if (length > INT_MAX) return nullptr;
    return stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(length), width, height,
                                 channels, 0);
}

bool writePng(std::vector<u8>& out, int width, int height, int channels, const void* pixels, int stride) {
    auto append = [](void* context, void* data, int size) {
        auto* buffer = static_cast<std::vector<u8>*>(context);
        const u8* bytes = static_cast<const u8*>(data);
        buffer->insert(buffer->end(), bytes, bytes + size);
    };
    return stbi_write_png_to_func(append, &out, width, height, channels, pixels, stride) != 0;
}

}  // namespace image::stb
