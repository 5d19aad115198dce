#include "clip/io/probe_streams.h"

#include <string>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace clip::io {

namespace {

// Closes the input on every way out of the probe.
struct InputCloser {
    AVFormatContext* context = nullptr;
    ~InputCloser() {
        if (context) avformat_close_input(&context);
    }
};

struct DictionaryFreer {
    AVDictionary* dict = nullptr;
    ~DictionaryFreer() { av_dict_free(&dict); }
};

bool isImageCodec(AVCodecID id) {
    switch (id) {
        case AV_CODEC_ID_PNG:
        case AV_CODEC_ID_BMP:
        case AV_CODEC_ID_JPEG2000:
        case AV_CODEC_ID_TIFF:
        case AV_CODEC_ID_WEBP: return true;
        default: return false;
    }
}

}  // namespace

media::FileType probeStreams(std::string_view path) {
    const std::string file(path);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return media::FileType::not_found;

    // A playlist or concat file names further inputs; limiting the protocols to "file" keeps a
    // crafted one from reaching network URLs, devices or pipes.
    DictionaryFreer options;
    av_dict_set(&options.dict, "protocol_whitelist", "file", 0);
    InputCloser input;
    if (avformat_open_input(&input.context, file.c_str(), nullptr, &options.dict) < 0) return media::FileType::none;
    if (avformat_find_stream_info(input.context, nullptr) < 0) return media::FileType::none;

    const int video = av_find_best_stream(input.context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(input.context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const bool hasAudio = audio >= 0;
    if (video < 0) return hasAudio ? media::FileType::audio : media::FileType::none;

    const AVStream* stream = input.context->streams[video];
    const bool image = isImageCodec(stream->codecpar->codec_id);
    const bool picture = image || stream->attached_pic.size > 0;
    if (picture && hasAudio) return media::FileType::audio;
    if (image) return media::FileType::image;
    return media::FileType::video;
}

}  // namespace clip::io
