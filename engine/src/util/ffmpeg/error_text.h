#pragma once
// The text form of an FFmpeg error code, for messages and logs.

#include <string>

namespace ffmpeg {

// " (Error code {} - {}) " with the code and FFmpeg's description of it; blanks at both ends so
// that callers can put it between words of their own.
std::string errorText(int code);

}  // namespace ffmpeg
