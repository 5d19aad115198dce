#include "util/ffmpeg/error_text.h"

#include <fmt/format.h>

extern "C" {
#include <libavutil/error.h>
}

namespace ffmpeg {

std::string errorText(int code) {
    char description[256] = {};
    av_strerror(code, description, sizeof(description));
    return fmt::format(" (Error code {} - {}) ", code, description);
}

}  // namespace ffmpeg
