// The length of a video stream from its own pictures: the container's duration may count from
// time zero while the stream starts later (an MP4 or Matroska file cut out of a recording), or
// include sound that outlasts the picture, and duration × rate rounds either way. The packets at
// the end of the stream say when its last picture is shown.

#include <algorithm>

#include "clip/video_decoder.h"
#include "clip/video_probe_rules.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace clip {

namespace {

// Packets read from the last key frame to the end; a longer tail is not worth the wait.
constexpr int EndScanPacketLimit = 5'000;

}  // namespace

Optional<double> Video::Decoder::scanLastPictureSeconds() {
    if (isLive.load() || formatContext->duration == AV_NOPTS_VALUE || formatContext->duration <= 0) return {};
    AVPacket* scan = av_packet_alloc();
    if (!scan) return {};
    // Past the end whether the container counts its duration from zero or from its start.
    const i64 containerStart = formatContext->start_time != AV_NOPTS_VALUE ? formatContext->start_time : 0;
    const i64 endMicroseconds = std::max<i64>(containerStart, 0) + formatContext->duration + AV_TIME_BASE;
    const i64 endTicks = av_rescale_q(endMicroseconds, AV_TIME_BASE_Q, videoStream->time_base);

    Optional<i64> lastStamp;
    bool reachedEnd = false;
    if (av_seek_frame(formatContext, videoStream->index, endTicks, AVSEEK_FLAG_BACKWARD) >= 0) {
        for (int reads = 0; reads < EndScanPacketLimit && !stop.load(); ++reads) {
            const int read = av_read_frame(formatContext, scan);
            if (read == AVERROR_EOF) {
                reachedEnd = true;
                break;
            }
            if (read < 0) break;
            const bool counted = scan->stream_index == videoStream->index && scan->pts != AV_NOPTS_VALUE &&
                                 (scan->flags & AV_PKT_FLAG_DISCARD) == 0;
            if (counted) lastStamp = lastStamp ? std::max(lastStamp.value(), scan->pts) : scan->pts;
            av_packet_unref(scan);
        }
    }
    av_packet_free(&scan);
    // Decoding starts where the demuxer stands: back to the first picture.
    seekDemuxerToStart();
    if (!reachedEnd || !lastStamp) return {};
    return static_cast<double>(lastStamp.value() - startTicks) / videoTicksPerSecond;
}

void Video::Decoder::updateLengthFromStream() {
    const Optional<double> last = scanLastPictureSeconds();
    if (!last || last.value() < 0.0 || last.value() > video_rules::MaxDurationSeconds) {
        // The stream's own duration leaves out a start offset that the container's may count.
        if (videoStream->duration != AV_NOPTS_VALUE && videoStream->duration > 0) {
            const double seconds = static_cast<double>(videoStream->duration) / videoTicksPerSecond;
            const int count = video_rules::frameCountFor(fps.load(), seconds);
            duration.store(seconds);
            computedFrameCount.store(count);
            frameCount.store(count);
        } else {
            updateDurationFromContainer();
        }
        return;
    }
    const int lastIndex = video_rules::firstIndexShowing(last.value(), fps.load(), indexTolerance);
    const int count = std::max(lastIndex + 1, 1);
    duration.store(static_cast<double>(count) / static_cast<double>(fps.load()));
    computedFrameCount.store(count);
    frameCount.store(count);
}

}  // namespace clip
