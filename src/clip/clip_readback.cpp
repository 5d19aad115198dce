#include "clip/clip_readback.h"

#include <cstring>

#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace clip {

Optional<Image> renderClipRgb(Renderer& renderer, Framebuffer& target, Clip& clip, int width, int height,
                              const RenderOptions& options) {
    if (width <= 0 || height <= 0) return {};
    target.resize({static_cast<u32>(width), static_cast<u32>(height)}, FramebufferFormat::Rgb, TextureFilter::Linear,
                  false, false);
    if (!target.isCreated() || target.width() != u32(width) || target.height() != u32(height)) return {};
    uniqdata<u8> readback;
    FramebufferReadback read;
    {
        StateGuard bound = renderer.pushFramebuffer(&target);
        StateGuard viewport = renderer.pushViewport(0, 0, width, height);
        target.clear(true, false, {0, 0, 0, 1});
        if (!clip.render(renderer, target, options).drawn) return {};
        read = target.readPixelsRgb(readback, false);
    }
    // GL gives the rows bottom-up.
    Image image;
    image.format = Pixel::RGB24;
    image.width = width;
    image.height = height;
    image.stride = width * 3;
    image.pixels = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(image.stride) * height);
    const std::size_t sourceStride = read.stride;
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.stride,
                    readback.data() + static_cast<std::size_t>(height - 1 - y) * sourceStride,
                    static_cast<std::size_t>(image.stride));
    }
    return image;
}

}  // namespace clip
