// Loading a video clip: the coroutines that open the bytes, the probe on its own thread, the
// byte bridge through which FFmpeg reads, and the start of the decoder thread.

#include <cmath>

#include <fmt/format.h>

#include "clip/frame_draw.h"
#include "clip/video_decoder.h"
#include "clip/video_probe_rules.h"
#include "clip/video_view.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/ffmpeg/compat.h"
#include "util/ffmpeg/stream_marks.h"
#include "util/log.h"
#include "util/thread.h"
#include "util/thread_info.h"
#include "util/ticks.h"
#include "workspace/host.h"
#include "workspace/media/file.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/workspace.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace clip {

namespace {

// The demuxer reads through a buffer of this size.
constexpr int IoBufferBytes = 65'536;
// Size answers are reused this long.
constexpr i64 LiveSizeCacheMs = 100;
constexpr i64 FileSizeCacheMs = 5'000;
// A live read waits for the source to grow: up to this many checks, 100 ms apart.
constexpr int LiveReadChecks = 51;
constexpr int MinVideoSide = 64;
constexpr int MaxVideoSide = 8192;

float rationalToFloat(AVRational value) {
    return static_cast<float>(static_cast<double>(value.num) / static_cast<double>(value.den));
}

void sleepMilliseconds(long ms) {
    timespec left{ms / 1000, (ms % 1000) * 1'000'000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace

// ---- the clip ----

Video::Video(Workspace& workspace) : Clip(workspace), view_(std::make_unique<ViewState>()) {
    decoder_ = std::make_shared<Decoder>(workspace);
    decoder_->self = decoder_;
    view_->eventQueue = workspace.host().programEventQueue();
    view_->textures = std::make_unique<FrameTextures>();
    view_->shader = workspace.host().yuvShader();
}

Video::~Video() {
    decoder_->stop.store(true);
    decoder_->downloader.markStopped();
    decoder_.reset();
    // GL textures are deleted on the thread that owns the context: the job owning them is
    // dropped or run there.
    if (view_->eventQueue && view_->textures) {
        view_->eventQueue->post([textures = std::move(view_->textures)]() mutable { textures.reset(); });
    }
}

co::Task<AsyncResult<Shared<Clip>>> Video::load(Shared<media::File> media, Weak<StreamingVideo> liveSource,
                                                bool ignoreLive) {
    view_->media = media;
    if (!liveSource.expired()) setLiveSource(liveSource);
    VideoLoadParams params;
    params.decoder = decoder_;
    if (media->cloudConnected()) {
        params.uuid = media->uuid();
    } else {
        params.path = media->path();
    }
    Weak<EventQueueImpl<>> queue = workspace().eventQueue();
    Shared<Clip> self = shared_from_this();
    decoder_->ignoreLive.store(ignoreLive);
    Shared<Decoder> decoder = decoder_;
    co_return co_await decoder->load(std::move(params), std::move(self), std::move(queue), workspace());
}

co::Task<AsyncResult<Shared<Clip>>> Video::loadFromSource(Shared<media::Media> media, Shared<io::ByteSource> source) {
    view_->media = std::move(media);
    VideoLoadParams params;
    params.decoder = decoder_;
    params.source = std::move(source);
    Weak<EventQueueImpl<>> queue = workspace().eventQueue();
    Shared<Clip> self = shared_from_this();
    Shared<Decoder> decoder = decoder_;
    co_return co_await decoder->load(std::move(params), std::move(self), std::move(queue), workspace());
}

void Video::setLiveSource(Weak<StreamingVideo> source) {
    view_->liveSource = std::move(source);
    decoder_->isLive.store(true);
}

// ---- the decoder ----

Video::Decoder::Decoder(Workspace& workspace) : downloader(workspace) {}

Video::Decoder::~Decoder() {
    stop.store(true);
    downloader.markStopped();
    if (resampler) swr_free(&resampler);
    if (videoCodecContext) avcodec_free_context(&videoCodecContext);
    if (audioCodecContext) avcodec_free_context(&audioCodecContext);
    // A custom I/O context is left alone by the demuxer's close: it is freed below.
    if (formatContext) avformat_close_input(&formatContext);
    if (ioContext) {
        av_freep(&ioContext->buffer);
        avio_context_free(&ioContext);
    }
    if (packet) av_packet_free(&packet);
    if (decodedFrame) av_frame_free(&decodedFrame);
}

co::Task<AsyncResult<Shared<Clip>>> Video::Decoder::load(VideoLoadParams params, Shared<Clip> clip,
                                                         Weak<EventQueueImpl<>> queue, Workspace& workspace) {
    VideoLoadResult result = co_await loadInternal(workspace, std::move(params));
    if (!result.error.empty()) co_return AsyncResult<Shared<Clip>>::error(std::move(result.error));
    if (Shared<EventQueueImpl<>> events = queue.lock()) {
        // The thread starts on a later pass over the queue, after the caller has the clip; a clip
        // dropped before then leaves nothing to start.
        events->post([&workspace, weak = self] { startDecoderThread(workspace, weak); });
    }
    co_return clip;
}

co::Task<VideoLoadResult> Video::Decoder::loadInternal(Workspace& workspace, VideoLoadParams params) {
    formatContext = avformat_alloc_context();
    if (!formatContext) co_return VideoLoadResult{"avformat_alloc_context failure"};
    downloader.setOwner(self);
    io::DownloaderStatus status;
    if (params.source) {
        status = downloader.startFromSource(params.source);
    } else if (params.path) {
        status = co_await downloader.startDownloadingFromPath(params.path.value());
    } else if (params.uuid) {
        status = co_await downloader.startDownloadingFromCloud(params.uuid.value(), ignoreLive.load());
    } else {
        status.error = "Path or UUID non-existent";
    }
    co_return co_await loadInternalProcess(workspace, std::move(params), std::move(status));
}

co::Task<VideoLoadResult> Video::Decoder::loadInternalProcess(Workspace& workspace, VideoLoadParams params,
                                                              io::DownloaderStatus status) {
    if (!status.error.empty()) co_return VideoLoadResult{std::move(status.error)};
    if (downloader.isLive()) isLive.store(true);
    SharedEventQueue queue = workspace.eventQueue();
    // A named producer: GCC 12 destroys a lambda temporary inside a co_await expression twice.
    Func<void(ResultFunction<VideoLoadResult>)> producer = [&workspace, params = std::move(params),
                                                            queue](ResultFunction<VideoLoadResult> done) mutable {
        workspace.threads().add([done = std::move(done), params = std::move(params),
                                 queue = std::move(queue)](Thread& thread) mutable {
            setThreadName("Video probe");
            Decoder& decoder = *params.decoder;
            // A closing workspace asks this thread to stop: a read waiting for bytes then ends.
            decoder.downloader.linkThread(&thread);
            VideoLoadResult result{decoder.openAndProbe(params)};
            decoder.downloader.linkThread(nullptr);
            queue->post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
        });
    };
    VideoLoadResult result = co_await co::await_callback<VideoLoadResult>(*workspace.taskRunner(), std::move(producer));
    co_return result;
}

std::string Video::Decoder::openAndProbe(const VideoLoadParams& params) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(IoBufferBytes));
    if (buffer)
        ioContext = avio_alloc_context(buffer, IoBufferBytes, 0, this, &Decoder::ioRead, nullptr, &Decoder::ioSeek);
    if (!ioContext) {
        av_free(buffer);
        return "avio_alloc_context failure";
    }
    formatContext->pb = ioContext;
    if (const int opened = avformat_open_input(&formatContext, nullptr, nullptr, nullptr); opened < 0) {
        // The demuxer context is freed by the failed open.
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(opened, reason, sizeof reason);
        return video_rules::openFailureText(downloader.getSizeBlocking() == 0, reason, params.path);
    }
    if (avformat_find_stream_info(formatContext, nullptr) < 0) return "Could not find stream info";

    const int videoIndex = av_find_best_stream(formatContext, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0 || static_cast<unsigned>(videoIndex) >= formatContext->nb_streams ||
        !formatContext->streams[videoIndex])
        return "Cannot find any video stream";
    videoStream = formatContext->streams[videoIndex];
    rotation = ffmpeg::rotationFromDisplayMatrix(videoStream);

    if (videoStream->start_time != AV_NOPTS_VALUE) startTicks = videoStream->start_time;
    videoTicksPerSecond = static_cast<double>(videoStream->time_base.den) /
                          static_cast<double>(videoStream->time_base.num);
    startSeconds = static_cast<double>(startTicks) / videoTicksPerSecond;

    const AVCodec* videoCodec = avcodec_find_decoder(videoStream->codecpar->codec_id);
    if (!videoCodec) return "Unsupported video codec";
    videoCodecContext = avcodec_alloc_context3(videoCodec);
    if (!videoCodecContext) return "Cannot open video codec";
    avcodec_parameters_to_context(videoCodecContext, videoStream->codecpar);
    videoCodecContext->thread_count = 0;
    const AVCodecID id = videoStream->codecpar->codec_id;
    videoCodecContext->thread_type = (id == ffmpeg::compat::CodecVp9 || id == ffmpeg::compat::CodecAv1)
                                         ? FF_THREAD_SLICE
                                         : FF_THREAD_FRAME;
    if (avcodec_open2(videoCodecContext, videoCodec, nullptr) < 0) return "Cannot open video codec";

    const float average = rationalToFloat(videoStream->avg_frame_rate);
    const float base = rationalToFloat(videoStream->r_frame_rate);
    const Optional<float> rate = video_rules::chooseFrameRate(average, base);
    if (!rate) return video_rules::invalidFrameRateText(average, base);
    fps.store(rate.value());
    indexTolerance = video_rules::indexTolerance(average, base);
    variableRate = !video_rules::isConstantFrameRate(average, base);
    // As players do: formats with timestamp discontinuities are sought by bytes.
    startSeeksByBytes = (formatContext->iformat->flags & AVFMT_TS_DISCONT) != 0 &&
                        std::string_view(formatContext->iformat->name) != "ogg";
    updateDurationFromContainer();

    const AVRational sar = videoCodecContext->sample_aspect_ratio;
    sampleAspectRatio = (sar.num > 0 && sar.den != 0) ? rationalToFloat(sar) : 1.0f;
    width.store(video_rules::displayWidth(videoStream->codecpar->width, sampleAspectRatio, MaxVideoSide));
    height.store(videoStream->codecpar->height);
    if (width.load() < MinVideoSide || width.load() > MaxVideoSide || height.load() < MinVideoSide ||
        height.load() > MaxVideoSide)
        return "Invalid video dimensions";

    const int audioIndex = av_find_best_stream(formatContext, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioIndex >= 0 && static_cast<unsigned>(audioIndex) < formatContext->nb_streams) {
        audioStream = formatContext->streams[audioIndex];
        const AVCodec* audioCodec = avcodec_find_decoder(audioStream->codecpar->codec_id);
        if (!audioCodec) return "Unsupported audio codec";
        audioTicksPerSecond = static_cast<double>(audioStream->time_base.den) /
                              static_cast<double>(audioStream->time_base.num);
        audioCodecContext = avcodec_alloc_context3(audioCodec);
        if (!audioCodecContext) return "Cannot open audio codec";
        avcodec_parameters_to_context(audioCodecContext, audioStream->codecpar);
        if (avcodec_open2(audioCodecContext, audioCodec, nullptr) < 0) return "Cannot open audio codec";
    }

    std::string error;
    if (!isSupportedPixelFormat(videoStream->codecpar->format))
        error = fmt::format("Pixel format {} is not supported", static_cast<int>(videoCodecContext->pix_fmt));

    if (Optional<std::string> comment = ffmpeg::readComment(formatContext)) {
        if (comment.value().find("Orvanta") != std::string::npos) madeByProgram.store(true);
    }
    if (error.empty()) updateLengthFromStream();
    return error;
}

void Video::Decoder::updateDurationFromContainer() {
    const double seconds = video_rules::containerDurationSeconds(formatContext->duration,
                                                                 formatContext->duration != AV_NOPTS_VALUE);
    const int count = video_rules::frameCountFor(fps.load(), seconds);
    duration.store(seconds);
    computedFrameCount.store(count);
    frameCount.store(count);
}

void Video::Decoder::startDecoderThread(Workspace& workspace, Weak<Decoder> weak) {
    Shared<Decoder> decoder = weak.lock();
    if (!decoder) return;
    workspace.threads().add([decoder = std::move(decoder)](Thread& thread) mutable {
        setThreadName("Video decoder");
        decoder->threadMain(thread);
        decoder.reset();
    });
}

// ---- the byte bridge ----

int Video::Decoder::ioRead(void* opaque, u8* buffer, int size) {
    auto& d = *static_cast<Decoder*>(opaque);
    if (d.isLive.load()) {
        bool enough = false;
        for (int check = 0; check < LiveReadChecks && !d.stop.load() && !d.downloader.shouldStop(); ++check) {
            const i64 now = static_cast<i64>(getTicksMs());
            if (now - d.cachedSizeTimeMs > LiveSizeCacheMs || !d.cachedSizeValid) {
                d.cachedSizeTimeMs = now;
                d.cachedSize = static_cast<i64>(d.downloader.getSizeBlocking());
                d.cachedSizeValid = true;
            }
            if (d.downloader.position() + static_cast<u64>(size) < static_cast<u64>(d.cachedSize)) {
                enough = true;
                break;
            }
            if (check + 1 < LiveReadChecks) sleepMilliseconds(100);
        }
        if (!enough && !d.stop.load() && !d.downloader.shouldStop()) log::write(log::Error, "read timeout exceeded");
    }
    bool end = false;
    const int read = d.downloader.readBlocking(buffer, size, end);
    if (read < 0) {
        // A stopped source ends the demuxer's work; a failed read is an error, not the end of the
        // data, so the clip keeps its length.
        return d.downloader.shouldStop() ? AVERROR_EXIT : AVERROR(EIO);
    }
    if (end) return AVERROR_EOF;
    return read;
}

i64 Video::Decoder::ioSeek(void* opaque, i64 offset, int whence) {
    auto& d = *static_cast<Decoder*>(opaque);
    if ((whence & AVSEEK_SIZE) == 0) {
        // AVSEEK_FORCE only says the seek may be expensive; the byte source does not care.
        return d.downloader.seekBlocking(static_cast<u64>(offset), whence & ~AVSEEK_FORCE);
    }
    const i64 now = static_cast<i64>(getTicksMs());
    const i64 limit = d.isLive.load() ? LiveSizeCacheMs : FileSizeCacheMs;
    if (now - d.cachedSizeTimeMs > limit) {
        d.cachedSizeValid = false;
        d.cachedSizeTimeMs = now;
    }
    if (d.cachedSizeValid) return d.cachedSize;
    d.cachedSize = static_cast<i64>(d.downloader.getSizeBlocking());
    d.cachedSizeValid = true;
    return d.cachedSize;
}

}  // namespace clip
