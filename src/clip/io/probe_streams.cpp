#include "clip/io/probe_streams.h"

#include <string>

#include <sys/stat.h>

#include "util/ffmpeg/compat.h"
#include "util/ffmpeg/holders.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace clip::io {

namespace {

struct DictionaryFreer {
    AVDictionary* dict = nullptr;
    ~DictionaryFreer() { av_dict_free(&dict); }
};

bool isImageCodec(AVCodecID id) {
    using namespace ffmpeg::compat;
    return id == CodecPng || id == CodecBmp || id == CodecJpeg2000 || id == CodecTiff || id == CodecWebp;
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
    ffmpeg::FormatContextHolder input;
    input.reset();
    if (avformat_open_input(&input.handle(), file.c_str(), nullptr, &options.dict) < 0) return media::FileType::none;
    if (avformat_find_stream_info(input.get(), nullptr) < 0) return media::FileType::none;

    const int video = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const bool hasAudio = audio >= 0;
    if (video < 0) return hasAudio ? media::FileType::audio : media::FileType::none;

    const AVStream* stream = input.get()->streams[video];
    const bool image = isImageCodec(stream->codecpar->codec_id);
    const bool picture = image || stream->attached_pic.size > 0;
    if (picture && hasAudio) return media::FileType::audio;
    if (image) return media::FileType::image;
    return media::FileType::video;
}

}  // namespace clip::io
