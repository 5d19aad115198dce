#pragma once
// How each codec is set up: the picture format and colour range of a video codec, the frame size
// and sample format of an audio codec, and which codecs each container offers. Codec, pixel and
// sample format values are FFmpeg's enumerations, kept as integers so that this header needs no
// FFmpeg header.

#include <span>
#include <string_view>

#include "util/types.h"

namespace encoding {

struct VideoCodecRule {
    i32 pixelFormat = 0;     // AVPixelFormat
    bool fullRange = false;  // JPEG range, else MPEG (limited)
    bool isMotionJpeg = false;
    bool isPng = false;
    bool takesDeadline = false;  // VP8 and VP9 take the "deadline" option
};

struct AudioCodecRule {
    i32 frameSize = 1024;  // samples per channel in one frame
    i32 sampleFormat = 0;  // AVSampleFormat given to the encoder
};

VideoCodecRule videoCodecRule(i32 codecId);
AudioCodecRule audioCodecRule(i32 codecId);

// 4:2:0 formats halve the chroma planes, so the picture must be of even width and height.
bool videoCodecNeedsEvenSize(i32 codecId);

// A container the render window offers, by extension, with its video and audio codecs.
struct ContainerChoice {
    std::string_view extension;  // "webm", "mkv", "mp4", "mov"
    std::span<const i32> videoCodecs;
    std::span<const i32> audioCodecs;
};
std::span<const ContainerChoice> containerChoices();

}  // namespace encoding
