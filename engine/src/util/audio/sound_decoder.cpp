#include "util/audio/sound_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "util/audio/archive_io.h"
#include "util/audio/audio_format.h"
#include "util/ffmpeg/holders.h"
#include "util/programdata/program_data_file.h"

namespace {

// Everything one decode allocates, freed on every path.
struct DecodeSession {
    ffmpeg::ArchiveIoSource source;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    std::vector<i16> converted;  // one frame's resampler output

    ~DecodeSession() {
        av_frame_free(&frame);
        ffmpeg::packetFree(packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        // With custom I/O the format context leaves the I/O context to us.
        avformat_close_input(&format);
        ffmpeg::closeArchiveIo(io);
    }
};

bool openDecoder(DecodeSession& s, int& streamIndex) {
    s.format = avformat_alloc_context();
    if (!s.format) return false;
    s.format->pb = s.io;
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure avformat_open_input frees the context and nulls the pointer.
    if (avformat_open_input(&s.format, nullptr, nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(s.format, nullptr) < 0) return false;

    streamIndex = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0) return false;
    const AVCodecParameters* parameters = s.format->streams[streamIndex]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder) return false;
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec) return false;
    if (avcodec_parameters_to_context(s.codec, parameters) < 0) return false;
    // The decoder needs the stream's time base to trim the encoder's delay from the timestamps.
    s.codec->pkt_timebase = s.format->streams[streamIndex]->time_base;
    return avcodec_open2(s.codec, decoder, nullptr) >= 0;
}

bool openResampler(DecodeSession& s) {
    // The opened decoder states the format it really produces.
    AVChannelLayout input{};
    if (s.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&s.codec->ch_layout) == 0)
        av_channel_layout_default(&input, s.codec->ch_layout.nb_channels);
    else if (av_channel_layout_copy(&input, &s.codec->ch_layout) < 0)
        return false;
    AVChannelLayout stereo{};
    av_channel_layout_from_mask(&stereo, AV_CH_LAYOUT_STEREO);

    s.resampler = swr_alloc();
    bool ok = s.resampler && av_opt_set_chlayout(s.resampler, "ichl", &input, 0) >= 0 &&
              av_opt_set_chlayout(s.resampler, "ochl", &stereo, 0) >= 0 &&
              av_opt_set_int(s.resampler, "in_sample_rate", s.codec->sample_rate, 0) >= 0 &&
              av_opt_set_int(s.resampler, "out_sample_rate", audio_format::sampleRate, 0) >= 0 &&
              av_opt_set_sample_fmt(s.resampler, "in_sample_fmt", s.codec->sample_fmt, 0) >= 0 &&
              av_opt_set_sample_fmt(s.resampler, "out_sample_fmt", AV_SAMPLE_FMT_S16, 0) >= 0 &&
              swr_init(s.resampler) >= 0 && swr_is_initialized(s.resampler);
    av_channel_layout_uninit(&input);
    av_channel_layout_uninit(&stereo);
    return ok;
}

// Converts `inputFrames` frames (none to flush the resampler) and appends the result.
bool resampleInto(DecodeSession& s, const uint8_t** input, int inputFrames, std::vector<i16>& out) {
    int capacity = swr_get_out_samples(s.resampler, inputFrames);
    if (capacity < 0) return false;
    if (capacity == 0) return true;
    s.converted.resize(static_cast<size_t>(capacity) * audio_format::channels);
    auto* target = reinterpret_cast<uint8_t*>(s.converted.data());
    int written = swr_convert(s.resampler, &target, capacity, input, inputFrames);
    if (written < 0) return false;
    out.insert(out.end(), s.converted.begin(), s.converted.begin() + static_cast<size_t>(written) * audio_format::channels);
    return true;
}

// Takes every frame the decoder has ready. False on a decoding or resampling failure.
bool receiveFrames(DecodeSession& s, std::vector<i16>& out) {
    for (;;) {
        int result = avcodec_receive_frame(s.codec, s.frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return false;
        bool ok = resampleInto(s, const_cast<const uint8_t**>(s.frame->extended_data), s.frame->nb_samples, out);
        av_frame_unref(s.frame);
        if (!ok) return false;
    }
}

bool sendPacket(DecodeSession& s, const AVPacket* packet, std::vector<i16>& out) {
    int result = avcodec_send_packet(s.codec, packet);
    if (result == AVERROR(EAGAIN)) {
        // The decoder holds frames still to be taken; take them and offer the packet again.
        if (!receiveFrames(s, out)) return false;
        result = avcodec_send_packet(s.codec, packet);
    }
    if (result < 0 && result != AVERROR_EOF) return false;
    return receiveFrames(s, out);
}

}  // namespace

Optional<std::vector<i16>> decodeArchiveSound(std::string_view archivePath) {
    ProgramDataFile file;
    file.open(archivePath, true);
    if (!file.isOpen()) return std::nullopt;

    DecodeSession s;
    s.source.file = &file;
    s.io = ffmpeg::openArchiveIo(s.source);
    if (!s.io) return std::nullopt;
    int streamIndex = -1;
    if (!openDecoder(s, streamIndex) || !openResampler(s)) return std::nullopt;
    ffmpeg::packetReset(s.packet);
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame) return std::nullopt;

    std::vector<i16> samples;
    while (av_read_frame(s.format, s.packet) >= 0) {
        // Other streams of the file (cover art, a second track) are not for this decoder.
        bool ok = s.packet->stream_index != streamIndex || sendPacket(s, s.packet, samples);
        av_packet_unref(s.packet);
        if (!ok) return std::nullopt;
    }
    if (s.source.failed) return std::nullopt;
    // Frames the decoder still holds, then what the resampler buffered, belong to the sound.
    if (!sendPacket(s, nullptr, samples)) return std::nullopt;
    if (!resampleInto(s, nullptr, 0, samples)) return std::nullopt;
    return samples;
}
