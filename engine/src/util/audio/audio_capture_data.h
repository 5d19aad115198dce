#pragma once
// One block of captured sound: interleaved signed 16-bit stereo samples at 48000 Hz.

#include "util/types.h"
#include "util/uniqdata.h"

struct AudioCaptureData {
    uniqdata<i16> samples;
    u64 count = 0;  // samples, both channels counted
};
