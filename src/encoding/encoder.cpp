#include "encoding/encoder.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "clip/io/uploader.h"
#include "encoding/codec_rules.h"
#include "util/ffmpeg/error_text.h"
#include "util/ffmpeg/stream_marks.h"
#include "util/log.h"
#include "util/thread_info.h"
#include "util/ticks.h"

namespace encoding {

namespace {

constexpr int IoBufferSize = 65536;
constexpr int AudioRate = 48000;
constexpr int ConverterCount = 4;
constexpr unsigned MaxEncoderThreads = 16;

// A converted picture waiting for its turn, with the sound of its entry.
struct ConvertedFrame {
    AVFrame* picture = nullptr;
    EncoderFrame entry;
};

}  // namespace

struct Encoder::State {
    EncoderSetup setup;
    VideoCodecRule videoRule;
    bool audioOn = false;
    i32 audioFrameSize = 1024;
    u64 startMs = 0;

    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* videoContext = nullptr;
    AVCodecContext* audioContext = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* audioFrame = nullptr;
    AVPacket* packet = nullptr;

    std::atomic<bool> running{false};
    std::atomic<bool> finishRequested{false};
    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> sinkRefused{false};
    std::atomic<u32> framesEncoded{0};
    std::string failureText;

    std::vector<i16> audioBuffer;
    EncoderFigures figures;

    // Guards the queue, the conversion maps, the stop flag and the failure text.
    mutable std::mutex mutex;
    // The encoding thread waits here for a pushed frame, a converted one or the finish.
    std::condition_variable encoderWake;
    // The converters wait here for a frame to convert or the stop.
    std::condition_variable converterWake;
    std::deque<EncoderFrame> queue;
    std::map<u64, EncoderFrame> toConvert;
    std::map<u64, ConvertedFrame> converted;
    bool stopConverters = false;
    // Sequence numbers: the next frame to hand to the converters and the next to encode.
    u64 nextToFile = 0;
    u64 nextToEncode = 0;

    std::thread encodingThread;

    ~State() { release(); }

    void fail(std::string text) {
        {
            std::lock_guard lock(mutex);
            if (failed.load()) return;
            failureText = std::move(text);
        }
        log::write(log::Error, "Encoder: {}", failureText);
        failed = true;
    }

    void release() {
        if (format) {
            avformat_free_context(format);
            format = nullptr;
        }
        av_frame_free(&audioFrame);
        swr_free(&resampler);
        avcodec_free_context(&videoContext);
        avcodec_free_context(&audioContext);
        av_packet_free(&packet);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

#if LIBAVFORMAT_VERSION_MAJOR >= 61
    static int writeOutput(void* opaque, const uint8_t* bytes, int length) {
#else
    static int writeOutput(void* opaque, uint8_t* bytes, int length) {
#endif
        auto* self = static_cast<State*>(opaque);
        if (length <= 0) return length;
        if (self->setup.sink->write(bytes, static_cast<size_t>(length))) return length;
        // A refused write is an error to FFmpeg: the muxer must not believe the bytes landed.
        self->sinkRefused = true;
        return AVERROR(EIO);
    }

    static int64_t seekOutput(void* opaque, int64_t offset, int whence) {
        return Encoder::seekOutput(*static_cast<State*>(opaque)->setup.sink, offset, whence);
    }

    bool open(std::string& error);
    bool openAudio(std::string& error);
    void encodingLoop();
    void converterLoop();
    // Fills the picture from the read-back; `scaler` is the thread's cached context.
    void convert(const EncoderFrame& entry, AVFrame* picture, SwsContext*& scaler) const;
    int drainPackets(AVCodecContext* context, AVStream* stream);
    int encodeVideoFrame(AVFrame* frame);
    int encodeAudio();
    void finishEncoding();
};

bool Encoder::State::open(std::string& error) {
    const EncodeSettings& settings = setup.settings;
    videoRule = videoCodecRule(settings.videoCodec);
    audioOn = settings.audioBitrate.has_value();

    format = avformat_alloc_context();
    packet = av_packet_alloc();
    if (!format || !packet) {
        error = "avformat_alloc_context failure";
        return false;
    }
    auto* ioBuffer = static_cast<unsigned char*>(av_malloc(IoBufferSize));
    io = ioBuffer
             ? avio_alloc_context(ioBuffer, IoBufferSize, 1, this, nullptr, &State::writeOutput, &State::seekOutput)
             : nullptr;
    if (!io) {
        av_free(ioBuffer);
        error = "avio_alloc_context failure";
        return false;
    }
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;

    const AVOutputFormat* container = av_guess_format(nullptr, setup.outputName.c_str(), nullptr);
    if (!container) {
        error = "Unknown video format";
        return false;
    }
    format->oformat = container;
    format->url = av_strdup(setup.outputName.c_str());

    const AVCodec* videoCodec = avcodec_find_encoder(static_cast<AVCodecID>(settings.videoCodec));
    if (!videoCodec) {
        error = "Cannot init video encoder";
        return false;
    }
    const AVCodec* audioCodec = nullptr;
    if (audioOn) {
        audioCodec = avcodec_find_encoder(static_cast<AVCodecID>(settings.audioCodec));
        if (!audioCodec) {
            error = "Cannot init audio encoder";
            return false;
        }
    }
    videoStream = avformat_new_stream(format, nullptr);
    if (!videoStream) {
        error = "Cannot init video stream";
        return false;
    }
    if (audioOn) {
        audioStream = avformat_new_stream(format, nullptr);
        if (!audioStream) {
            error = "Cannot init audio stream";
            return false;
        }
        audioFrameSize = audioCodecRule(settings.audioCodec).frameSize;
    }

    videoStream->id = 0;
    videoStream->time_base = av_d2q(1.0 / setup.fps, INT_MAX);
    videoStream->avg_frame_rate = av_d2q(setup.fps, INT_MAX);
    AVCodecParameters* par = videoStream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = static_cast<AVCodecID>(settings.videoCodec);
    par->width = setup.width;
    par->height = setup.height;
    par->format = videoRule.pixelFormat;
    par->color_range = videoRule.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    par->field_order = AV_FIELD_PROGRESSIVE;
    // The converters use the scaler's default matrix for YUV, BT.601; saying so makes encoders
    // that write their colour description only when one is given (libx264) state the range.
    if (!videoRule.isPng) par->color_space = AVCOL_SPC_SMPTE170M;
    if (settings.videoBitrate && !videoRule.isMotionJpeg) par->bit_rate = i64(*settings.videoBitrate) * 1024;

    videoContext = avcodec_alloc_context3(videoCodec);
    if (!videoContext || avcodec_parameters_to_context(videoContext, par) < 0) {
        error = "Cannot init video encoder";
        return false;
    }
    if (settings.crf && !videoRule.isMotionJpeg) {
        videoContext->qmin = *settings.crf;
        videoContext->qmax = *settings.crf;
        av_opt_set_int(videoContext->priv_data, "crf", *settings.crf, 0);
    }
    videoContext->time_base = videoStream->time_base;
    videoContext->framerate = videoStream->avg_frame_rate;
    const unsigned hardware = setup.hardwareThreads ? setup.hardwareThreads : std::thread::hardware_concurrency();
    videoContext->thread_count = static_cast<int>(std::clamp(hardware, 1u, MaxEncoderThreads));
    videoContext->thread_type = FF_THREAD_SLICE;
    videoContext->slices = 8;
    videoContext->gop_size = static_cast<int>(setup.fps * 2.5f);
    videoContext->pix_fmt = static_cast<AVPixelFormat>(par->format);
    videoContext->color_range = par->color_range;
    if (videoRule.isMotionJpeg) {
        videoContext->flags |= AV_CODEC_FLAG_QSCALE;
        videoContext->global_quality = 1;
    }
    if (videoRule.takesDeadline && !settings.preset.empty())
        av_opt_set(videoContext->priv_data, "deadline", settings.preset.c_str(), 0);
    if (const int ret = avcodec_open2(videoContext, videoCodec, nullptr); ret < 0) {
        error = fmt::format("avcodec_open2 video failure {}", ffmpeg::errorText(ret));
        return false;
    }
    figures.gopSize = videoContext->gop_size;
    figures.threadCount = videoContext->thread_count;
    figures.timeBaseNum = videoStream->time_base.num;
    figures.timeBaseDen = videoStream->time_base.den;

    if (audioOn && !openAudio(error)) return false;

    const float begin = setup.begin;
    format->duration = static_cast<i64>((setup.end - begin) * 1'000'000.0);
    return true;
}

bool Encoder::State::openAudio(std::string& error) {
    const EncodeSettings& settings = setup.settings;
    const AudioCodecRule rule = audioCodecRule(settings.audioCodec);
    const AVCodec* audioCodec = avcodec_find_encoder(static_cast<AVCodecID>(settings.audioCodec));
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;

    audioStream->id = 1;
    audioStream->time_base = AVRational{1, AudioRate};
    AVCodecParameters* par = audioStream->codecpar;
    par->codec_type = AVMEDIA_TYPE_AUDIO;
    par->bit_rate = i64(*settings.audioBitrate) * 1024;
    par->sample_rate = AudioRate;
    par->frame_size = rule.frameSize;
    av_channel_layout_copy(&par->ch_layout, &stereo);
    par->codec_id = static_cast<AVCodecID>(settings.audioCodec);
    par->format = rule.sampleFormat;

    audioContext = avcodec_alloc_context3(audioCodec);
    if (!audioContext || avcodec_parameters_to_context(audioContext, par) < 0) {
        error = "Cannot init audio encoder";
        return false;
    }
    audioContext->time_base = AVRational{1, AudioRate};

    if (swr_alloc_set_opts2(&resampler, &stereo, audioContext->sample_fmt, AudioRate, &stereo, AV_SAMPLE_FMT_S16,
                            AudioRate, 0, nullptr) < 0 ||
        !resampler) {
        error = "swr_alloc failure";
        return false;
    }
    swr_init(resampler);
    if (!swr_is_initialized(resampler)) {
        error = "swr_init failure";
        return false;
    }
    if (const int ret = avcodec_open2(audioContext, audioCodec, nullptr); ret < 0) {
        error = fmt::format("avcodec_open2 audio failure {}", ffmpeg::errorText(ret));
        return false;
    }
    avcodec_parameters_from_context(par, audioContext);

    audioFrame = av_frame_alloc();
    if (!audioFrame) {
        error = "av_frame_alloc failure";
        return false;
    }
    audioFrame->nb_samples = audioFrameSize;
    audioFrame->format = audioContext->sample_fmt;
    audioFrame->sample_rate = AudioRate;
    av_channel_layout_copy(&audioFrame->ch_layout, &stereo);
    if (av_frame_get_buffer(audioFrame, 0) < 0) {
        error = "av_frame_get_buffer failure";
        return false;
    }
    return true;
}

int Encoder::State::drainPackets(AVCodecContext* context, AVStream* stream) {
    int wrote = 0;
    for (;;) {
        const int ret = avcodec_receive_packet(context, packet);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return wrote;
        if (ret < 0) return -1;
        packet->stream_index = stream->index;
        av_packet_rescale_ts(packet, context->time_base, stream->time_base);
        if (av_interleaved_write_frame(format, packet) < 0) return -1;
        wrote = 1;
    }
}

int Encoder::State::encodeVideoFrame(AVFrame* frame) {
    if (frame) frame->pts = framesEncoded.fetch_add(1);
    if (avcodec_send_frame(videoContext, frame) < 0) return 0;
    return drainPackets(videoContext, videoStream);
}

int Encoder::State::encodeAudio() {
    if (!audioOn) return 0;
    // Multiplied before dividing, so that whole frames of sound give a whole number: a target a
    // rounding error above the samples emitted would add a frame of silence out of nowhere.
    const double target = double(framesEncoded.load()) * AudioRate / double(setup.fps);
    int wrote = 0;
    for (;;) {
        const size_t n = size_t(2) * size_t(audioFrameSize);
        if (audioBuffer.size() < n) {
            if (target <= double(figures.samplesEmitted) + 1e-3) return wrote;
            audioBuffer.resize(audioBuffer.size() + n, 0);
            figures.silentSamples += u64(audioFrameSize);
        }
        figures.samplesEmitted += u64(audioFrameSize);
        // Stamped at its end, as the render format has always done: the first frame carries the
        // frame size.
        audioFrame->pts = i64(figures.samplesEmitted);
        if (figures.firstAudioPts < 0) figures.firstAudioPts = audioFrame->pts;
        av_frame_make_writable(audioFrame);
        const u8* input = reinterpret_cast<const u8*>(audioBuffer.data());
        swr_convert(resampler, audioFrame->data, audioFrameSize, &input, audioFrameSize);
        int result = 0;
        if (avcodec_send_frame(audioContext, audioFrame) >= 0) result = drainPackets(audioContext, audioStream);
        audioBuffer.erase(audioBuffer.begin(), audioBuffer.begin() + static_cast<std::ptrdiff_t>(n));
        if (result < 0) return -1;
        if (result > 0) wrote = 1;
    }
}

void Encoder::State::convert(const EncoderFrame& entry, AVFrame* picture, SwsContext*& scaler) const {
    const int width = videoContext->width;
    const int height = videoContext->height;
    // Black wherever the conversion does not reach.
    std::memset(picture->data[0], 16, size_t(picture->linesize[0]) * size_t(height));
    for (int plane = 1; plane < 3 && picture->data[plane]; ++plane)
        std::memset(picture->data[plane], 128, size_t(picture->linesize[plane]) * size_t((height + 1) / 2));
    // Only what the read-back holds is read: its rows and its bytes.
    const int rows = std::min(entry.height, height);
    const int columns = std::min(entry.width, width);
    const bool fits = entry.pixels && rows > 0 && columns > 0 && entry.stride >= columns * 4 &&
                      entry.pixelBytes >= u64(rows - 1) * u64(entry.stride) + u64(columns) * 4;
    if (fits) {
        // The same context while the read-back size stays; a new one when it changes.
        scaler = sws_getCachedContext(scaler, columns, rows, AV_PIX_FMT_RGBA, columns, rows, videoContext->pix_fmt,
                                      SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (scaler) {
            const u8* source[1] = {entry.pixels.get()};
            const int sourceStride[1] = {entry.stride};
            sws_scale(scaler, source, sourceStride, 0, rows, picture->data, picture->linesize);
        }
    }
    if (videoRule.isMotionJpeg) picture->quality = 1;
}

void Encoder::State::converterLoop() {
    setThreadName("YUVConverter");
    SwsContext* scaler = nullptr;
    for (;;) {
        u64 sequence = 0;
        EncoderFrame entry;
        {
            std::unique_lock lock(mutex);
            converterWake.wait(lock, [&] { return stopConverters || !toConvert.empty(); });
            if (stopConverters) break;
            auto first = toConvert.begin();
            sequence = first->first;
            entry = std::move(first->second);
            toConvert.erase(first);
        }
        if (setup.beforeConvert) setup.beforeConvert(sequence);

        AVFrame* picture = av_frame_alloc();
        if (picture) {
            picture->format = videoContext->pix_fmt;
            picture->width = videoContext->width;
            picture->height = videoContext->height;
            picture->color_range = videoContext->color_range;
            if (av_frame_get_buffer(picture, 32) < 0) av_frame_free(&picture);
        }
        if (picture) convert(entry, picture, scaler);
        entry.pixels.reset();
        {
            std::lock_guard lock(mutex);
            converted[sequence] = ConvertedFrame{picture, std::move(entry)};
        }
        encoderWake.notify_one();
    }
    sws_freeContext(scaler);
}

void Encoder::State::encodingLoop() {
    setThreadName("Enc.vid.wrkr");
    ffmpeg::setRenderedComment(format);
    if (const int ret = avformat_write_header(format, nullptr); ret < 0) {
        fail(fmt::format("avformat_write_header failure: {}", ffmpeg::errorText(ret)));
        finishEncoding();
        return;
    }

    std::vector<std::thread> converters;
    for (int i = 0; i < ConverterCount; ++i) converters.emplace_back([this] { converterLoop(); });

    while (!sinkRefused.load()) {
        ConvertedFrame ready;
        {
            std::unique_lock lock(mutex);
            const auto allDone = [&] { return finishRequested.load() && queue.empty() && nextToFile == nextToEncode; };
            encoderWake.wait(lock, [&] { return !queue.empty() || converted.contains(nextToEncode) || allDone(); });
            // Every queued frame goes to the converters at once: they work ahead of the encoder
            // (through its look-ahead too), and a converted picture is smaller than its read-back.
            // The producer's limit on queueLength bounds what is held.
            const bool handed = !queue.empty();
            while (!queue.empty()) {
                toConvert.emplace(nextToFile++, std::move(queue.front()));
                queue.pop_front();
            }
            if (handed) converterWake.notify_all();
            if (allDone()) break;
            auto it = converted.find(nextToEncode);
            if (it == converted.end()) continue;
            ready = std::move(it->second);
            converted.erase(it);
        }
        if (ready.picture) encodeVideoFrame(ready.picture);
        av_frame_free(&ready.picture);
        if (audioOn && ready.entry.samples && ready.entry.sampleCount > 0)
            audioBuffer.insert(audioBuffer.end(), ready.entry.samples.get(),
                               ready.entry.samples.get() + ready.entry.sampleCount);
        while (encodeAudio() == 1) {
        }
        std::lock_guard lock(mutex);
        ++nextToEncode;
    }

    {
        std::lock_guard lock(mutex);
        stopConverters = true;
    }
    converterWake.notify_all();
    for (std::thread& t : converters) t.join();
    {
        std::lock_guard lock(mutex);
        for (auto& [sequence, frame] : converted) av_frame_free(&frame.picture);
        converted.clear();
        toConvert.clear();
    }
    finishEncoding();
}

void Encoder::State::finishEncoding() {
    finishRequested = true;
    if (!failed.load() && !sinkRefused.load()) {
        while (encodeVideoFrame(nullptr) == 1) {
        }
        while (encodeAudio() == 1) {
        }
        // The sound encoders hold frames back (lookahead, priming); without the end of input the
        // last of the sound would be lost.
        if (audioOn && avcodec_send_frame(audioContext, nullptr) >= 0) drainPackets(audioContext, audioStream);
        if (const int ret = av_write_trailer(format); ret < 0 && !sinkRefused.load())
            fail(fmt::format("av_write_trailer failure: {}", ffmpeg::errorText(ret)));
        avio_flush(io);
    }
    release();

    const bool cancelled = setup.isCancelled && setup.isCancelled();
    setup.sink->finish(cancelled);
    // The sink's own error (disk full) is the job's failure; what it wrote is no usable video.
    if (std::string sinkError = setup.sink->errorText(); !sinkError.empty())
        fail(std::move(sinkError));
    else if (sinkRefused.load())
        fail("An error occurred while writing to file");
    if (failed.load()) setup.sink->discard();

    const u64 elapsed = std::max<u64>(getTicksMs() - startMs, 1);
    log::write(log::Info, "Encoder finished in {}ms (avg {} FPS)", elapsed,
               double(framesEncoded.load()) / (double(elapsed) / 1000.0));
    done = true;
}

Encoder::Encoder() : state_(std::make_unique<State>()) {}

Encoder::~Encoder() {
    requestFinish();
    join();
}

bool Encoder::open(EncoderSetup setup, std::string& error) {
    state_->setup = std::move(setup);
    state_->startMs = getTicksMs();
    if (!state_->setup.sink) {
        error = "avio_alloc_context failure";
        return false;
    }
    if (!state_->open(error)) {
        state_->release();
        return false;
    }
    state_->running = true;
    state_->encodingThread = std::thread([state = state_.get()] { state->encodingLoop(); });
    return true;
}

void Encoder::push(EncoderFrame frame) {
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(frame));
    }
    state_->encoderWake.notify_one();
}

size_t Encoder::queueLength() const {
    std::lock_guard lock(state_->mutex);
    return state_->queue.size() + size_t(state_->nextToFile - state_->nextToEncode);
}

void Encoder::requestFinish() {
    {
        // Under the lock, so that the encoding thread cannot miss it between its test and its wait.
        std::lock_guard lock(state_->mutex);
        state_->finishRequested = true;
    }
    state_->encoderWake.notify_one();
}
bool Encoder::isFinishRequested() const { return state_->finishRequested.load(); }
bool Encoder::isDone() const { return state_->done.load(); }
bool Encoder::failed() const { return state_->failed.load(); }

std::string Encoder::failureText() const {
    std::lock_guard lock(state_->mutex);
    return state_->failureText;
}

u32 Encoder::framesEncoded() const { return state_->framesEncoded.load(); }

EncoderFigures Encoder::figures() const {
    // The sound figures belong to the encoding thread until it is done.
    return state_->figures;
}

void Encoder::join() {
    if (state_->encodingThread.joinable()) state_->encodingThread.join();
}

i64 Encoder::seekOutput(clip::io::Uploader& sink, i64 offset, int whence) {
    if (whence & AVSEEK_SIZE) return -1;
    sink.seek(offset, whence & ~AVSEEK_FORCE);
    return 0;
}

}  // namespace encoding
