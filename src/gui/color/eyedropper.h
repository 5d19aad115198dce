#pragma once
// Where the eyedropper reads its pixels: the picture a physical window was last drawn into. The
// program registers each window's framebuffer; a window without one samples white.

#include <optional>

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {

class PhysicalWindow;

class PixelSource {
public:
    virtual ~PixelSource() = default;
    // Size in pixels.
    virtual GenericVec::Vec2<i32> pixelSize() const = 0;
    // The colour of the pixel, x from the left and y from the top, both inside pixelSize.
    virtual Vec3f readPixel(i32 x, i32 yFromTop) = 0;
};

// Registers (or with null removes) the source of a window's pixels.
void setPixelSource(const PhysicalWindow* window, PixelSource* source);
PixelSource* pixelSourceOf(const PhysicalWindow* window);

// The colour under a pointer at `mouse` (layout units) of a window drawn at `scale` pixels per
// unit; white outside the picture or without a source.
Vec3f samplePixel(PixelSource* source, Vec2f mouse, float scale);

}  // namespace gui
