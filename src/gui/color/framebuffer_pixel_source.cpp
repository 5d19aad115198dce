#include "gui/color/framebuffer_pixel_source.h"

#include "util/render/framebuffer.h"

namespace gui {

FramebufferPixelSource::FramebufferPixelSource(Framebuffer& framebuffer) : framebuffer_(framebuffer) {}
FramebufferPixelSource::~FramebufferPixelSource() = default;

GenericVec::Vec2<i32> FramebufferPixelSource::pixelSize() const {
    return {static_cast<i32>(framebuffer_.width()), static_cast<i32>(framebuffer_.height())};
}

Vec3f FramebufferPixelSource::readPixel(i32 x, i32 yFromTop) {
    if (stale_) {
        const FramebufferReadback readback = framebuffer_.readPixels(pixels_, false);
        stride_ = readback.stride;
        height_ = readback.height;
        stale_ = false;
    }
    // GL rows run bottom-up.
    if (x < 0 || yFromTop < 0 || static_cast<u32>(yFromTop) >= height_ || pixels_.size() == 0) return {1.0f, 1.0f, 1.0f};
    const u8* pixel = pixels_.data() + static_cast<std::size_t>(height_ - 1 - static_cast<u32>(yFromTop)) * stride_ +
                      static_cast<std::size_t>(x) * 4;
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f};
}

}  // namespace gui
