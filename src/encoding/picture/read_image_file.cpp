// readImageFile: open, find the best video stream, seek near the wanted position, decode the first
// frame that comes and convert it with the scaler in one pass.

#include "encoding/picture/read_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "util/ffmpeg/frame_timing.h"
#include "util/fs/list_directory.h"
#include "workspace/media/cut.h"
#include "workspace/media/media.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// Sources this small or this large are refused before anything is decoded.
constexpr int MinPictureSide = 8;
constexpr int MaxPictureSide = 8192;
// Packet reads per picture, failed reads and packets of other streams included: the first picture
// after the seek, or the exact picture of an index (up to a long group of pictures after its key
// frame).
constexpr int MaxPacketReads = 100;
constexpr int MaxExactPacketReads = 2'000;
// Frame rates the video clip accepts.
constexpr float MinFrameRate = 0.25f;
constexpr float MaxFrameRate = 200.0f;

float rateOf(AVRational rate) {
    return rate.den != 0 ? static_cast<float>(static_cast<double>(rate.num) / static_cast<double>(rate.den)) : 0.0f;
}

bool isUsableRate(float rate) { return std::isfinite(rate) && rate >= MinFrameRate && rate <= MaxFrameRate; }

// The picture the video clip shows at one index: its frame rate, rounding rule and start, as the
// clip takes them from the stream.
struct ExactPicture {
    int index = 0;
    float fps = 0.0f;
    double tolerance = ffmpeg::ConstantRateTolerance;
    i64 startTicks = 0;
    double ticksPerSecond = 1.0;

    int indexOf(const AVFrame* frame) const {
        i64 stamp = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->best_effort_timestamp;
        if (stamp == AV_NOPTS_VALUE) stamp = startTicks;
        return ffmpeg::firstIndexShowing(static_cast<double>(stamp - startTicks) / ticksPerSecond, fps, tolerance);
    }
};

// Every FFmpeg object of one read, released on every path.
struct PictureReadState {
    AVFormatContext* input = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;
    // The last picture at or before the wanted index, while reading exactly.
    AVFrame* best = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;

    PictureReadState() = default;
    PictureReadState(const PictureReadState&) = delete;
    PictureReadState& operator=(const PictureReadState&) = delete;
    ~PictureReadState() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        av_frame_free(&best);
        avcodec_free_context(&decoder);
        if (input) avformat_close_input(&input);
    }
};

bool isTransparentFormat(int format) {
    switch (format) {
        case AV_PIX_FMT_ARGB:
        case AV_PIX_FMT_RGBA:
        case AV_PIX_FMT_ABGR:
        case AV_PIX_FMT_BGRA:
        case AV_PIX_FMT_YUVA420P:
        case AV_PIX_FMT_YUVA422P:
        case AV_PIX_FMT_YUVA444P: return true;
        default: return false;
    }
}

// Code 2 for a display matrix of 180 degrees: the only turn the reader applies.
bool isUpsideDown(const AVStream* stream) {
    size_t size = 0;
    const u8* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size != 9 * sizeof(int32_t)) return false;
    const long angle = std::lround(av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix)));
    return angle == 180 || angle == -180;
}

bool fail(ReadImageResult& result) {
    result.failed = true;
    return false;
}

// Packed RGB rows turned by half a circle in place: last row first, each row reversed.
void turnHalfCircle(u8* pixels, i32 width, i32 height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (i32 top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
        u8* a = pixels + static_cast<std::size_t>(top) * stride;
        u8* b = pixels + static_cast<std::size_t>(bottom) * stride;
        for (i32 x = 0; x < (top == bottom ? width / 2 : width); ++x) {
            u8* p = a + static_cast<std::size_t>(x) * 3;
            u8* q = b + static_cast<std::size_t>(width - 1 - x) * 3;
            std::swap_ranges(p, p + 3, q);
        }
    }
}

// Converts the decoded frame into the result (the steps after the first frame has come).
bool storeFrame(PictureReadState& state, const AVFrame* frame, ReadImageResult& result,
                const ReadImageSettings& settings, int targetWidth, int targetHeight, bool upsideDown) {
    const bool transparent = isTransparentFormat(frame->format);
    const bool withAlpha = transparent && (settings.keepAlpha || settings.flattenAlpha);
    const AVPixelFormat outFormat = withAlpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
    const int bytesPerPixel = withAlpha ? 4 : 3;

    state.scaler = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), targetWidth,
                                  targetHeight, outFormat, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!state.scaler) return fail(result);
    const std::size_t rowBytes = static_cast<std::size_t>(targetWidth) * bytesPerPixel;
    uniqdata<u8> pixels = uniqdata<u8>::allocate(rowBytes * static_cast<std::size_t>(targetHeight + 1));
    u8* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(rowBytes), 0, 0, 0};
    if (sws_scale(state.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0) {
        return fail(result);
    }

    if (withAlpha && settings.flattenAlpha) {
        uniqdata<u8> flat = uniqdata<u8>::allocate(static_cast<std::size_t>(targetWidth) * 3 * (targetHeight + 1));
        const std::size_t count = static_cast<std::size_t>(targetWidth) * targetHeight;
        for (std::size_t i = 0; i < count; ++i) {
            const u8* in = pixels.data() + i * 4;
            u8* out = flat.data() + i * 3;
            const int alpha = in[3];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<u8>(in[c] * alpha / 255 + 255 - alpha);
        }
        result.rgb = std::move(flat);
        result.rgba = {};
    } else if (withAlpha) {
        result.rgba = std::move(pixels);
        result.rgb = {};
    } else {
        if (upsideDown) turnHalfCircle(pixels.data(), targetWidth, targetHeight);
        result.rgb = std::move(pixels);
        result.rgba = {};
    }
    result.width = targetWidth;
    result.height = targetHeight;
    result.stride = 3 * targetWidth;
    result.failed = false;
    return true;
}

bool isAudioContainer(const AVFormatContext* input) {
    const std::string_view name = input->iformat ? input->iformat->name : "";
    return name == "ogg" || name == "flac" || name == "wav" || name == "mp3";
}

bool isCoverName(std::string_view name) {
    std::string lower(name);
    // The cover names are plain ASCII: lowering ASCII letters alone cannot make a non-ASCII name match.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "cover.jpg" || lower == "cover.png" || lower == "folder.jpg" || lower == "folder.png";
}

// An audio file without a picture stream shows the cover picture kept beside it, if any.
bool readCoverBeside(const std::string& file, ReadImageResult& result, const ReadImageSettings& settings) {
    const std::size_t slash = file.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    for (const fs::DirectoryEntry& entry : fs::listDirectory(directory)) {
        if (entry.kind != fs::EntryKind::RegularFile) continue;
        const std::size_t cut = entry.path.rfind('/');
        const std::string_view name = cut == std::string::npos ? std::string_view(entry.path)
                                                               : std::string_view(entry.path).substr(cut + 1);
        if (isCoverName(name)) return readImageFile(entry.path, result, settings);
    }
    return fail(result);
}

}  // namespace

bool readImageFile(std::string_view path, ReadImageResult& result, const ReadImageSettings& settings) {
    PictureReadState state;
    const std::string file(path);
    // A playlist or concat file names further inputs: only local files may be opened from here.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&state.input, file.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return fail(result);
    if (avformat_find_stream_info(state.input, nullptr) < 0) return fail(result);

    const AVCodec* codec = nullptr;
    const int streamIndex = av_find_best_stream(state.input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0 && isAudioContainer(state.input)) return readCoverBeside(file, result, settings);
    if (streamIndex < 0 || !codec) return fail(result);
    AVStream* stream = state.input->streams[streamIndex];

    state.decoder = avcodec_alloc_context3(codec);
    if (!state.decoder) return fail(result);
    if (avcodec_parameters_to_context(state.decoder, stream->codecpar) < 0) return fail(result);
    if (avcodec_open2(state.decoder, codec, nullptr) < 0) return fail(result);
    state.frame = av_frame_alloc();
    state.packet = av_packet_alloc();
    if (!state.frame || !state.packet) return fail(result);

    i64 duration = MaxImageDuration;
    if (state.input->duration > 0) duration = std::min<i64>(state.input->duration / AV_TIME_BASE, MaxImageDuration);
    result.duration = duration;
    const bool upsideDown = isUpsideDown(stream);

    double position = static_cast<double>(duration) / 3.0;
    // A cut's thumbnail is its first frame and a frame asked for by time is the one the player
    // shows there: both are read exactly. The default position takes the first picture that comes.
    Optional<double> exactTime;
    if (settings.media && *settings.media && (*settings.media)->type() == media::Type::cut) {
        const auto* cut = static_cast<const media::Cut*>(settings.media->get());
        result.duration = static_cast<i64>(cut->cutEnd() - cut->cutBegin());
        position = cut->cutBegin();
        exactTime = position;
    }
    if (settings.time) {
        position = *settings.time;
        exactTime = position;
    }
    Optional<ExactPicture> exact;
    const float average = rateOf(stream->avg_frame_rate);
    const float base = rateOf(stream->r_frame_rate);
    if (exactTime) {
        const float fps = isUsableRate(average) ? average : base;
        if (isUsableRate(fps)) {
            ExactPicture wanted;
            wanted.fps = fps;
            wanted.tolerance = ffmpeg::indexTolerance(average, base);
            wanted.startTicks = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
            wanted.ticksPerSecond = av_q2d(av_inv_q(stream->time_base));
            // The clip's index of that time, truncated as the clip truncates it.
            const double at = *exactTime * fps;
            wanted.index = at >= 0.0 ? static_cast<int>(std::min(at, 1e9)) : 0;
            position = static_cast<double>(wanted.index) / fps;
            exact = wanted;
        }
    }
    if (stream->duration > 1 || exact) {
        // Stream times count from the stream's start, which the container's clock may not.
        const double start = stream->start_time != AV_NOPTS_VALUE
                                 ? static_cast<double>(stream->start_time) * av_q2d(stream->time_base)
                                 : 0.0;
        const i64 target = static_cast<i64>((std::max(0.0, position) + start) * AV_TIME_BASE);
        if (av_seek_frame(state.input, -1, target, AVSEEK_FLAG_BACKWARD) >= 0) avcodec_flush_buffers(state.decoder);
    }

    const int sourceWidth = state.decoder->width;
    const int sourceHeight = state.decoder->height;
    if (sourceWidth <= MinPictureSide || sourceHeight <= MinPictureSide) return fail(result);
    if (sourceWidth > MaxPictureSide || sourceHeight > MaxPictureSide) return fail(result);
    int targetWidth = sourceWidth;
    int targetHeight = sourceHeight;
    if (settings.width && *settings.width > 0) {
        targetWidth = std::min(*settings.width, MaxPictureSide);
        targetHeight = static_cast<int>(sourceHeight / (static_cast<double>(sourceWidth) / targetWidth));
        if (targetHeight < 1) return fail(result);
    }

    const auto store = [&](const AVFrame* frame) {
        // The coded size may differ from what the stream header said.
        if (frame->width > MaxPictureSide || frame->height > MaxPictureSide) return fail(result);
        return storeFrame(state, frame, result, settings, targetWidth, targetHeight, upsideDown);
    };
    if (exact) {
        state.best = av_frame_alloc();
        if (!state.best) return fail(result);
    }
    bool haveBest = false;
    bool draining = false;
    const int readLimit = exact ? MaxExactPacketReads : MaxPacketReads;
    for (int reads = 0; reads < readLimit; ++reads) {
        if (!draining) {
            av_packet_unref(state.packet);
            if (av_read_frame(state.input, state.packet) < 0) {
                // The end of the input: what the decoder still holds may give the frame.
                avcodec_send_packet(state.decoder, nullptr);
                draining = true;
            } else if (state.packet->stream_index != streamIndex) {
                continue;
            } else if (avcodec_send_packet(state.decoder, state.packet) < 0) {
                return fail(result);
            }
        }
        for (;;) {
            const int received = avcodec_receive_frame(state.decoder, state.frame);
            if (received == AVERROR(EAGAIN)) break;
            if (received < 0) return haveBest ? store(state.best) : fail(result);
            if (!exact) return store(state.frame);
            // Pictures come in presentation order: the wanted one is the last at or before the
            // index, known once a later one comes (or the stream ends).
            if (exact->indexOf(state.frame) <= exact->index) {
                av_frame_unref(state.best);
                av_frame_move_ref(state.best, state.frame);
                haveBest = true;
                continue;
            }
            return store(haveBest ? state.best : state.frame);
        }
    }
    if (haveBest) return store(state.best);
    return fail(result);
}
