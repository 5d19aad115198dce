#pragma once
// The pixels of a framebuffer as the eyedropper's source. The framebuffer is read back whole on
// the first sample after markStale (the program calls it after each render of the window), so a
// pick costs one read per drawn frame however many motions sample it.

#include "gui/color/eyedropper.h"
#include "util/uniqdata.h"

class Framebuffer;

namespace gui {

class FramebufferPixelSource final : public PixelSource {
public:
    explicit FramebufferPixelSource(Framebuffer& framebuffer);
    ~FramebufferPixelSource() override;

    GenericVec::Vec2<i32> pixelSize() const override;
    Vec3f readPixel(i32 x, i32 yFromTop) override;
    void markStale() { stale_ = true; }

private:
    Framebuffer& framebuffer_;
    uniqdata<u8> pixels_;
    u32 stride_ = 0;
    u32 height_ = 0;
    bool stale_ = true;
};

}  // namespace gui
