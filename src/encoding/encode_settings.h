#pragma once
// What the render settings window chooses for one render job; the job keeps a copy.

#include <string>
#include <utility>

#include "util/optional.h"
#include "util/types.h"

namespace encoding {

struct EncodeSettings {
    // Draw the media's burned-in text on every frame.
    bool burnout = true;
    // The VP8/VP9 "deadline" ("realtime", "good" or "best"); other codecs ignore it.
    std::string preset;
    // kbit/s (x 1024 bit/s); Motion JPEG ignores it.
    Optional<i32> videoBitrate;
    // Constant-rate factor, also the quantiser's bounds; Motion JPEG ignores it.
    Optional<i32> crf;
    // FFmpeg codec ids (AVCodecID values of the libraries the program is built with).
    i32 videoCodec = 0;
    i32 audioCodec = 0;
    // kbit/s (x 1024 bit/s); without it the output has no audio stream.
    Optional<i32> audioBitrate;
    // Largest output width and height, each clamped on its own.
    Optional<std::pair<u32, u32>> maxResolution;
    // Exact output width and height.
    Optional<std::pair<u32, u32>> resolution;
    // The rendered range in seconds.
    Optional<float> begin;
    Optional<float> end;
};

}  // namespace encoding
