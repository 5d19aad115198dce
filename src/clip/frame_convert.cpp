#include "clip/frame.h"

namespace clip {

// STUB until the CPU conversion with swscale lands: leaves `out` as it is, as for a frame without
// planes.
void Frame::convertTo(std::vector<u8>& out, int w, int h, Pixel pixel) const {
    (void)out;
    (void)w;
    (void)h;
    (void)pixel;
}

}  // namespace clip
