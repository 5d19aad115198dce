#pragma once
// What differs between the FFmpeg this program is built against (5.1: libavcodec 59, libavformat 59,
// libavutil 57) and newer releases, behind one name each. Include only from units that already
// include FFmpeg's headers.
//
// Codec and pixel format values are always compared by their enumeration names: the numbers move
// between releases (AV1 is 226 in 5.1, where 225 is XPM).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <cstddef>

namespace ffmpeg::compat {

inline constexpr AVCodecID CodecAv1 = AV_CODEC_ID_AV1;
inline constexpr AVCodecID CodecVp9 = AV_CODEC_ID_VP9;
inline constexpr AVCodecID CodecH264 = AV_CODEC_ID_H264;
inline constexpr AVCodecID CodecPng = AV_CODEC_ID_PNG;
inline constexpr AVCodecID CodecBmp = AV_CODEC_ID_BMP;
inline constexpr AVCodecID CodecJpeg2000 = AV_CODEC_ID_JPEG2000;
inline constexpr AVCodecID CodecTiff = AV_CODEC_ID_TIFF;
inline constexpr AVCodecID CodecWebp = AV_CODEC_ID_WEBP;

// One side data entry of a stream: its type, bytes and size.
struct StreamSideData {
    int type = 0;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The number of side data entries of the stream and the entry at an index. Newer FFmpeg keeps
// them in the codec parameters' coded side data; 5.1 keeps them on the stream.
inline int streamSideDataCount(const AVStream* stream) {
#if LIBAVFORMAT_VERSION_MAJOR >= 61
    return stream->codecpar ? stream->codecpar->nb_coded_side_data : 0;
#else
    return stream->nb_side_data;
#endif
}

inline StreamSideData streamSideData(const AVStream* stream, int index) {
#if LIBAVFORMAT_VERSION_MAJOR >= 61
    const AVPacketSideData& entry = stream->codecpar->coded_side_data[index];
#else
    const AVPacketSideData& entry = stream->side_data[index];
#endif
    return {static_cast<int>(entry.type), entry.data, static_cast<std::size_t>(entry.size)};
}

// Whether the decoder marked the frame interlaced (a flag bit from FFmpeg 6.1 on).
inline bool frameInterlaced(const AVFrame* frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(58, 29, 100)
    return (frame->flags & AV_FRAME_FLAG_INTERLACED) != 0;
#else
    return frame->interlaced_frame != 0;
#endif
}

}  // namespace ffmpeg::compat
