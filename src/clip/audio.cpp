// clip::Audio: opening the file, and the advance step that seeks, decodes and resamples.

#include "clip/audio.h"

#include <cstring>
#include <string>
#include <vector>

#include "clip/frame.h"
#include "util/co/coro.h"
#include "util/uuid.h"
#include "workspace/media/file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace clip {

namespace {

constexpr int AudioClipSampleRate = 48000;
// Longer durations are taken as missing (a damaged header): 72 hours.
constexpr float AudioClipMaxDuration = 259200.0f;
// A forward move up to this far is decoded through instead of seeking the input.
constexpr float AudioClipSeekThreshold = 0.5f;
// A seek lands somewhat before the target so that decoding reaches it from a clean start.
constexpr float AudioClipSeekSlack = 0.005f;

}  // namespace

struct Audio::P {
    Shared<media::File> media;
    // Resampled sound waiting to be handed out: left and right interleaved.
    std::vector<i16> samples;
    float duration = 0;
    bool seekPending = false;
    float seekTarget = 0;
    float decodedTime = 0;
    float playhead = 0;
    float ticksPerSecond = 1;
    AVFormatContext* input = nullptr;
    AVCodecContext* decoder = nullptr;
    int stream = -1;
    SwrContext* resampler = nullptr;
    // The resampler could not be set up: the clip stays silent.
    bool resamplerBroken = false;

    ~P() { close(); }

    void close() {
        avcodec_free_context(&decoder);
        if (input) avformat_close_input(&input);
        swr_free(&resampler);
        resamplerBroken = false;
        stream = -1;
    }

    Expected<EmptyType, ErrorData> open(const std::string& path);
    bool ensureResampler();
    void convert(const AVFrame* frame);
};

Expected<EmptyType, ErrorData> Audio::P::open(const std::string& path) {
    // A playlist or concat file would open further inputs: only local files are read from here.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&input, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return makeError("Cannot open source file");
    if (avformat_find_stream_info(input, nullptr) < 0) return makeError("Could not find stream info");
    stream = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) return makeError("Cannot find any audio stream");
    const AVStream* s = input->streams[stream];
    const AVCodec* codec = avcodec_find_decoder(s->codecpar->codec_id);
    if (!codec) return makeError("Unsupported audio codec");
    decoder = avcodec_alloc_context3(codec);
    if (!decoder || avcodec_parameters_to_context(decoder, s->codecpar) < 0 ||
        avcodec_open2(decoder, codec, nullptr) < 0) {
        return makeError("Cannot open audio codec");
    }
    duration = static_cast<float>(input->duration) / 1'000'000.0f;
    if (duration < 0 || duration > AudioClipMaxDuration) duration = 0;
    ticksPerSecond = static_cast<float>(s->time_base.den) / static_cast<float>(s->time_base.num);
    return {};
}

bool Audio::P::ensureResampler() {
    if (resampler) return !resamplerBroken;
    const AVStream* s = input->streams[stream];
    AVChannelLayout in{};
    if (av_channel_layout_check(&s->codecpar->ch_layout) && s->codecpar->ch_layout.nb_channels > 0) {
        av_channel_layout_copy(&in, &s->codecpar->ch_layout);
    } else {
        // A stream that names only its channel count gets that count's usual layout.
        av_channel_layout_default(&in, decoder->ch_layout.nb_channels > 0 ? decoder->ch_layout.nb_channels : 2);
    }
    AVChannelLayout out{};
    av_channel_layout_from_mask(&out, AV_CH_LAYOUT_STEREO);
    resampler = swr_alloc();
    if (resampler) {
        av_opt_set_chlayout(resampler, "ichl", &in, 0);
        av_opt_set_chlayout(resampler, "ochl", &out, 0);
        av_opt_set_int(resampler, "in_sample_rate", decoder->sample_rate, 0);
        av_opt_set_int(resampler, "out_sample_rate", AudioClipSampleRate, 0);
        av_opt_set_sample_fmt(resampler, "in_sample_fmt", decoder->sample_fmt, 0);
        av_opt_set_sample_fmt(resampler, "out_sample_fmt", AV_SAMPLE_FMT_S16, 0);
    }
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    resamplerBroken = !resampler || swr_init(resampler) < 0;
    return !resamplerBroken;
}

void Audio::P::convert(const AVFrame* frame) {
    const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
    if (capacity <= 0) return;
    const std::size_t start = samples.size();
    samples.resize(start + static_cast<std::size_t>(capacity) * 2);
    u8* outPlanes[1] = {reinterpret_cast<u8*>(samples.data() + start)};
    const int converted = swr_convert(resampler, outPlanes, capacity, const_cast<const u8**>(frame->extended_data),
                                      frame->nb_samples);
    samples.resize(start + static_cast<std::size_t>(std::max(converted, 0)) * 2);
}

Audio::Audio(Workspace& workspace) : Clip(workspace), p_(std::make_unique<P>()) {}

Audio::~Audio() = default;

co::Task<Expected<EmptyType, ErrorData>> Audio::load(Shared<media::File> file) {
    p_->close();
    p_->media = std::move(file);
    Expected<EmptyType, ErrorData> opened = p_->open(p_->media->path());
    // A failed open leaves nothing half open: advancing then decodes nothing.
    if (!opened) p_->close();
    co_return opened;
}

int Audio::frameCount() { return static_cast<int>(FramesPerSecond * p_->duration); }

bool Audio::seekFrame(int frame) { return seekTime(static_cast<float>(frame) / FramesPerSecond + AudioClipSeekSlack); }

bool Audio::seekTime(float seconds) {
    p_->seekTarget = seconds;
    p_->seekPending = true;
    return true;
}

int Audio::currentFrame() { return static_cast<int>(FramesPerSecond * p_->playhead); }

float Audio::currentTime() { return p_->playhead; }

float Audio::duration() { return p_->duration; }

bool Audio::acquireFrame(Shared<Frame>& out) { return advance(&out); }

RenderResult Audio::render(Renderer&, Framebuffer&, const RenderOptions&) { return {.drawn = true}; }

Shared<media::Media> Audio::media() { return p_->media; }

bool Audio::advance(Shared<Frame>* out) {
    P& p = *p_;
    if (p.seekPending) {
        p.seekPending = false;
        const float target = p.seekTarget;
        bool seek = false;
        if (target < p.playhead) {
            p.decodedTime = target - 1.0f;
            seek = true;
        } else if (target > p.playhead + AudioClipSeekThreshold) {
            seek = true;
        } else {
            p.playhead = target;
        }
        if (seek) {
            p.playhead = target;
            const i64 micros = static_cast<i64>(target * 1'000'000.0f);
            if (p.input && av_seek_frame(p.input, -1, micros, AVSEEK_FLAG_BACKWARD) >= 0) {
                avcodec_flush_buffers(p.decoder);
                // Decode (and discard) up to the new playhead; a seek asked meanwhile goes first.
                advance(nullptr);
                p.samples.clear();
            }
        }
    }

    bool ok = p.input != nullptr;
    if (ok) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        while (p.playhead > p.decodedTime) {
            av_packet_unref(packet);
            const int read = av_read_frame(p.input, packet);
            if (read == AVERROR_EOF) {
                p.duration = p.decodedTime;
                ok = false;
                break;
            }
            if (read < 0) {
                ok = false;
                break;
            }
            if (packet->stream_index != p.stream) continue;
            const int sent = avcodec_send_packet(p.decoder, packet);
            if (sent == AVERROR(EAGAIN)) continue;
            if (sent < 0) {
                ok = false;
                break;
            }
            // Every frame the packet completes: a decoder that holds more than one would refuse
            // the next packets otherwise, and their sound would be lost.
            int received = 0;
            while ((received = avcodec_receive_frame(p.decoder, frame)) >= 0) {
                const i64 pts = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->best_effort_timestamp;
                if (pts != AV_NOPTS_VALUE) {
                    p.decodedTime = static_cast<float>(pts) / p.ticksPerSecond;
                } else if (frame->sample_rate > 0) {
                    // Without timestamps the time still moves by the frame's length.
                    p.decodedTime += static_cast<float>(frame->nb_samples) / static_cast<float>(frame->sample_rate);
                }
                if (out && p.ensureResampler()) p.convert(frame);
                av_frame_unref(frame);
            }
            if (received == AVERROR_EOF) {
                p.duration = p.decodedTime;
                ok = false;
                break;
            }
            if (received != AVERROR(EAGAIN)) {
                ok = false;
                break;
            }
            if (out && p.resamplerBroken) {
                ok = false;
                break;
            }
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
    }

    if (out) {
        auto made = std::make_shared<Frame>();
        if (!p.samples.empty()) {
            made->sound = std::move(p.samples);
            p.samples = {};
            made->soundId = Uuid::random();
        }
        *out = std::move(made);
    }
    return ok;
}

}  // namespace clip
