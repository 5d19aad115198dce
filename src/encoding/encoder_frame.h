#pragma once
// One rendered frame on its way to the encoder: RGBA rows read back from the render target and
// the sound that came with it. Both buffers move with the entry and are never copied.

#include <memory>

#include "util/types.h"

namespace encoding {

struct EncoderFrame {
    std::unique_ptr<u8[]> pixels;  // RGBA rows, 4 bytes per pixel
    u64 pixelBytes = 0;
    i32 width = 0;
    i32 stride = 0;  // bytes per row
    i32 height = 0;
    std::unique_ptr<i16[]> samples;  // interleaved stereo, 48 kHz; null when none
    u64 sampleCount = 0;             // 16-bit values in samples
};

}  // namespace encoding
