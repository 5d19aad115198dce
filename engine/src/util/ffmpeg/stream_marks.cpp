#include "util/ffmpeg/stream_marks.h"

#include <cmath>

#include <fmt/format.h>

#include "util/build_version.h"
#include "util/ffmpeg/compat.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/display.h>
}

namespace ffmpeg {

namespace {

// A display matrix is nine 32-bit values.
constexpr std::size_t DisplayMatrixBytes = 36;

}  // namespace

Optional<int> rotationFromAngle(double degrees) {
    const long angle = std::lround(degrees);
    if (angle == 90) return RotationQuarter;
    if (angle == 180 || angle == -180) return RotationHalf;
    return {};
}

int rotationFromDisplayMatrix(const AVStream* stream) {
    if (!stream || !stream->codecpar) return RotationNone;
    const int count = compat::streamSideDataCount(stream);
    for (int i = 0; i < count; ++i) {
        const compat::StreamSideData entry = compat::streamSideData(stream, i);
        if (entry.type != AV_PKT_DATA_DISPLAYMATRIX || entry.size != DisplayMatrixBytes || !entry.data) continue;
        const double degrees = av_display_rotation_get(reinterpret_cast<const int32_t*>(entry.data));
        if (Optional<int> code = rotationFromAngle(degrees)) return code.value();
    }
    return RotationNone;
}

std::string_view rotationName(int code) {
    if (code == RotationQuarter) return "90";
    if (code == RotationHalf) return "180";
    return "normal";
}

std::string renderedCommentText() {
    return fmt::format("Rendered via Orvanta {}.{}.{}", build_version::Major, build_version::Minor,
                       build_version::Patch);
}

void setRenderedComment(AVFormatContext* context) {
    if (!context) return;
    av_dict_set(&context->metadata, "comment", renderedCommentText().c_str(), 0);
}

Optional<std::string> readComment(const AVFormatContext* context) {
    if (!context) return {};
    const AVDictionaryEntry* entry = av_dict_get(context->metadata, "comment", nullptr, 0);
    if (!entry || !entry->value) return {};
    return std::string(entry->value);
}

}  // namespace ffmpeg
