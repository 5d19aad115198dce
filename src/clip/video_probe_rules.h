#pragma once
// The rules by which loading turns a video stream's numbers into the clip's frame rate, length
// and width.

#include <string>
#include <string_view>

#include "util/ffmpeg/frame_timing.h"
#include "util/optional.h"
#include "util/types.h"

namespace clip::video_rules {

// What the user reads when the demuxer refuses a file: "Cannot open source file", what is wrong
// with it (empty, or not a media file FFmpeg can read, with FFmpeg's reason) and, for a local
// file, a line with its path.
std::string openFailureText(bool empty, std::string_view reason, const Optional<std::string>& path);

// Longest container duration taken as real: 72 hours.
inline constexpr double MaxDurationSeconds = 259'200.0;

// A rate is usable when it is a finite number in [0.25, 200].
bool isUsableFrameRate(float rate);
// The average rate when usable, else the base rate when usable, else none.
Optional<float> chooseFrameRate(float average, float base);
// "Invalid video framerate (avg {}, r {})", each in the shortest form that reads back the same.
std::string invalidFrameRateText(float average, float base);
// Seconds of a container duration in microseconds; 0 when it is unknown, negative or above 72 h.
double containerDurationSeconds(i64 microseconds, bool known);
// fps × seconds in double precision, rounded to the nearest count, and at least 1: a length that
// is a whole number of frames must not lose its last one to the float error of the product.
int frameCountFor(float fps, double seconds);

// Which index shows a decoded picture (shared with the picture readers).
using ffmpeg::firstIndexShowing;
using ffmpeg::indexTolerance;
using ffmpeg::isConstantFrameRate;
// The coded width stretched by the sample aspect ratio, truncated; values past `limit` give
// limit + 1 so that a huge ratio cannot overflow.
int displayWidth(int codedWidth, float sampleAspectRatio, int limit);

}  // namespace clip::video_rules
