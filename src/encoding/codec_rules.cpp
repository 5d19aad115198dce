#include "encoding/codec_rules.h"

#include <array>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

namespace encoding {

VideoCodecRule videoCodecRule(i32 codecId) {
    VideoCodecRule rule;
    rule.pixelFormat = AV_PIX_FMT_YUV420P;
    switch (static_cast<AVCodecID>(codecId)) {
        case AV_CODEC_ID_MJPEG:
            rule.pixelFormat = AV_PIX_FMT_YUVJ420P;
            rule.fullRange = true;
            rule.isMotionJpeg = true;
            break;
        case AV_CODEC_ID_PNG:
            rule.pixelFormat = AV_PIX_FMT_RGB24;
            rule.isPng = true;
            break;
        case AV_CODEC_ID_VP8:
        case AV_CODEC_ID_VP9: rule.takesDeadline = true; break;
        default: break;
    }
    return rule;
}

AudioCodecRule audioCodecRule(i32 codecId) {
    switch (static_cast<AVCodecID>(codecId)) {
        case AV_CODEC_ID_VORBIS: return {64, AV_SAMPLE_FMT_FLTP};
        case AV_CODEC_ID_OPUS: return {960, AV_SAMPLE_FMT_FLT};
        case AV_CODEC_ID_MP3: return {1152, AV_SAMPLE_FMT_FLTP};
        case AV_CODEC_ID_AAC: return {1024, AV_SAMPLE_FMT_FLTP};
        default: return {1024, AV_SAMPLE_FMT_S16};
    }
}

bool videoCodecNeedsEvenSize(i32 codecId) { return !videoCodecRule(codecId).isPng; }

namespace {

constexpr std::array<i32, 2> WebmVideo = {AV_CODEC_ID_VP8, AV_CODEC_ID_VP9};
constexpr std::array<i32, 1> WebmAudio = {AV_CODEC_ID_OPUS};
constexpr std::array<i32, 3> MkvVideo = {AV_CODEC_ID_VP9, AV_CODEC_ID_MJPEG, AV_CODEC_ID_PNG};
constexpr std::array<i32, 4> MkvAudio = {AV_CODEC_ID_OPUS, AV_CODEC_ID_FLAC, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_MP3};
constexpr std::array<i32, 3> Mp4Video = {AV_CODEC_ID_H264, AV_CODEC_ID_MJPEG, AV_CODEC_ID_PNG};
constexpr std::array<i32, 2> Mp4Audio = {AV_CODEC_ID_AAC, AV_CODEC_ID_MP3};
constexpr std::array<i32, 3> MovVideo = {AV_CODEC_ID_H264, AV_CODEC_ID_MJPEG, AV_CODEC_ID_PNG};
constexpr std::array<i32, 3> MovAudio = {AV_CODEC_ID_AAC, AV_CODEC_ID_MP3, AV_CODEC_ID_PCM_S16LE};

constexpr std::array<ContainerChoice, 4> Containers = {{
    {"webm", WebmVideo, WebmAudio},
    {"mkv", MkvVideo, MkvAudio},
    {"mp4", Mp4Video, Mp4Audio},
    {"mov", MovVideo, MovAudio},
}};

}  // namespace

std::span<const ContainerChoice> containerChoices() { return Containers; }

}  // namespace encoding
