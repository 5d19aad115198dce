// The merger's worker: probe every part, compare each with the first, then copy packets into one
// container of the first part's kind, each part continuing after the last packet of the previous.

#include "encoding/video_merger.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "util/co/task_runner.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

namespace {

// Past this length no further part names are added to the output name.
constexpr std::size_t MaxNameLength = 180;
constexpr int PacketsPerReport = 500;

struct MergeFootage {
    AVFormatContext* input = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    int width = 0;
    int height = 0;
    AVCodecID videoCodec = AV_CODEC_ID_NONE;
    AVCodecID audioCodec = AV_CODEC_ID_NONE;
    int pixelFormat = -1;
    int sampleFormat = -1;
    AVRational videoTimeBase{0, 1};

    MergeFootage() = default;
    MergeFootage(const MergeFootage&) = delete;
    MergeFootage& operator=(const MergeFootage&) = delete;
    MergeFootage(MergeFootage&& other) noexcept { *this = std::move(other); }
    MergeFootage& operator=(MergeFootage&& other) noexcept {
        std::swap(input, other.input);
        videoIndex = other.videoIndex;
        audioIndex = other.audioIndex;
        width = other.width;
        height = other.height;
        videoCodec = other.videoCodec;
        audioCodec = other.audioCodec;
        pixelFormat = other.pixelFormat;
        sampleFormat = other.sampleFormat;
        videoTimeBase = other.videoTimeBase;
        return *this;
    }
    ~MergeFootage() {
        if (input) avformat_close_input(&input);
    }
};

struct MergeOutput {
    AVFormatContext* muxer = nullptr;
    AVStream* video = nullptr;
    AVStream* audio = nullptr;
    bool headerWritten = false;

    MergeOutput() = default;
    MergeOutput(const MergeOutput&) = delete;
    MergeOutput& operator=(const MergeOutput&) = delete;
    ~MergeOutput() {
        if (!muxer) return;
        if (headerWritten) av_write_trailer(muxer);
        if (muxer->pb) avio_closep(&muxer->pb);
        avformat_free_context(muxer);
    }
};

bool probeFootage(const std::string& path, MergeFootage& footage) {
    // A part is a local file: playlists and concat lists naming further inputs are not followed.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&footage.input, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return false;
    if (avformat_find_stream_info(footage.input, nullptr) < 0) return false;
    footage.videoIndex = av_find_best_stream(footage.input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (footage.videoIndex < 0) return false;
    const AVStream* video = footage.input->streams[footage.videoIndex];
    footage.width = video->codecpar->width;
    footage.height = video->codecpar->height;
    footage.videoCodec = video->codecpar->codec_id;
    footage.pixelFormat = video->codecpar->format;
    footage.videoTimeBase = video->time_base;
    const int audio = av_find_best_stream(footage.input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0) {
        footage.audioIndex = audio;
        footage.audioCodec = footage.input->streams[audio]->codecpar->codec_id;
        footage.sampleFormat = footage.input->streams[audio]->codecpar->format;
    }
    return true;
}

// The translation of `key` with the file name in its placeholder; a translation without a
// placeholder, or with a broken one, gets the name after it.
std::string withName(MergeTranslate& translate, std::string_view key, std::string_view name) {
    std::string text = translate ? translate(key) : std::string(key);
    const std::size_t at = text.find("{}");
    if (at == std::string::npos) return fmt::format("{} {}", text, name);
    return text.replace(at, 2, name);
}

std::string shortest(float value) { return fmt::format("{}", value); }

// The first difference of `later` from `first`, as the message to show; empty when they match.
std::string mismatch(const MergeFootage& first, const MergeFootage& later, std::string_view name,
                     MergeTranslate& translate) {
    if (later.width != first.width || later.height != first.height)
        return withName(translate, "VIDEO_MERGER.NON_MATCHING.VIDEO_RESOLUTION", name);
    if (later.videoCodec != first.videoCodec)
        return withName(translate, "VIDEO_MERGER.NON_MATCHING.VIDEO_CODECS", name);
    if (later.audioCodec != first.audioCodec)
        return withName(translate, "VIDEO_MERGER.NON_MATCHING.AUDIO_CODECS", name);
    if (later.pixelFormat != first.pixelFormat)
        return withName(translate, "VIDEO_MERGER.NON_MATCHING.VIDEO_PIXEL_FORMAT", name);
    if (later.sampleFormat != first.sampleFormat)
        return withName(translate, "VIDEO_MERGER.NON_MATCHING.AUDIO_SAMPLE_FORMAT", name);
    auto ticks = [](AVRational base) {
        return base.num == 0 ? 0.0f : static_cast<float>(base.den) / static_cast<float>(base.num);
    };
    const float a = ticks(first.videoTimeBase);
    const float b = ticks(later.videoTimeBase);
    if (std::fabs(a - b) > 0.01f)
        return fmt::format("Video time bases (framerate) not matching: {} vs {}, video {}", shortest(a), shortest(b),
                           name);
    return {};
}

bool openOutput(const MergeFootage& first, const std::string& path, MergeOutput& output) {
    const AVOutputFormat* format = av_guess_format(nullptr, path.c_str(), nullptr);
    if (!format) return false;
    if (avformat_alloc_output_context2(&output.muxer, format, nullptr, path.c_str()) < 0 || !output.muxer) return false;
    auto addStream = [&](int index) -> AVStream* {
        AVStream* stream = avformat_new_stream(output.muxer, nullptr);
        if (!stream) return nullptr;
        const AVStream* source = first.input->streams[index];
        if (avcodec_parameters_copy(stream->codecpar, source->codecpar) < 0) return nullptr;
        // The tag of one container may mean nothing in another's table; let the muxer choose.
        stream->codecpar->codec_tag = 0;
        stream->time_base = source->time_base;
        return stream;
    };
    output.video = addStream(first.videoIndex);
    if (!output.video) return false;
    if (first.audioIndex >= 0) {
        output.audio = addStream(first.audioIndex);
        if (!output.audio) return false;
    }
    if (avio_open(&output.muxer->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(output.muxer, nullptr) < 0) return false;
    output.headerWritten = true;
    return true;
}

// Where the next part's packets of one stream begin, in the output stream's ticks.
struct StreamTimeline {
    // Just after the latest picture or sound written so far (its presentation time plus its
    // duration, at least a tick); none before the first packet.
    i64 ptsEnd = AV_NOPTS_VALUE;
    // What is added to the current part's timestamps.
    i64 shift = 0;
    bool partStarted = false;
    i64 lastDts = AV_NOPTS_VALUE;
};

i64 startOf(const AVStream* stream) { return stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time; }

}  // namespace

std::string VideoMerger::outputPathFor(const std::vector<std::string>& footages, std::string_view targetDirectory) {
    std::string base = fmt::format("{}/", targetDirectory);
    for (const std::string& footage : footages) {
        base += fs::fileName(footage, false);
        if (base.size() > MaxNameLength) break;
    }
    const std::string_view ext = footages.empty() ? std::string_view() : fs::extension(footages.front());
    for (int number = 1000; number <= 1999; ++number) {
        std::string path = fs::normalizePath(fmt::format("{}_merged{}.{}", base, number, ext));
        if (!fs::exists(path)) return path;
    }
    return {};
}

bool VideoMerger::merge(MergeRequest& request, const std::atomic<bool>& stop, MergeTranslate& translate,
                        Func<void(float)>& report, std::string& outputPath, std::string& error) {
    if (request.footages.empty()) return false;
    std::vector<MergeFootage> footages;
    footages.reserve(request.footages.size());
    for (const std::string& path : request.footages) {
        MergeFootage footage;
        if (path.empty() || !probeFootage(path, footage)) {
            error = fmt::format("Failed to init decoder for video {}", fs::fileName(path, true));
            return false;
        }
        footages.push_back(std::move(footage));
    }
    for (std::size_t i = 1; i < footages.size(); ++i) {
        error = mismatch(footages.front(), footages[i], fs::fileName(request.footages[i], true), translate);
        if (!error.empty()) return false;
    }

    // The file is made here, exclusively, so that an earlier merge is never overwritten, even by
    // another merge choosing the same name at the same moment.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        outputPath = outputPathFor(request.footages, request.targetDirectory);
        if (outputPath.empty()) break;
        const int fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        if (errno != EEXIST) break;
        outputPath.clear();
    }
    if (report) report(0.0f);
    MergeOutput output;
    if (outputPath.empty() || !openOutput(footages.front(), outputPath, output)) {
        error = "Failed to init encoder";
        return false;
    }

    u64 total = 0;
    for (const std::string& path : request.footages) total += fs::fileSize(path);
    u64 bytesRead = 0;
    StreamTimeline videoLine, audioLine;
    AVPacket* packet = av_packet_alloc();
    if (!packet) {
        error = "Failed to init encoder";
        return false;
    }
    for (std::size_t index = 0; index < footages.size() && !stop.load(); ++index) {
        if (request.onFootageStart) request.onFootageStart(index, stop);
        MergeFootage& footage = footages[index];
        // Each part's packets are routed by that part's own streams: their order may differ.
        const AVStream* inVideo = footage.input->streams[footage.videoIndex];
        const AVStream* inAudio = footage.audioIndex >= 0 ? footage.input->streams[footage.audioIndex] : nullptr;
        int packets = 0;
        while (!stop.load()) {
            const int read = av_read_frame(footage.input, packet);
            if (read == AVERROR(EAGAIN)) continue;
            if (read < 0) break;
            if (packet->size > 0) bytesRead += static_cast<u64>(packet->size);
            const AVStream* in = nullptr;
            AVStream* out = nullptr;
            StreamTimeline* line = nullptr;
            if (packet->stream_index == footage.videoIndex) {
                in = inVideo, out = output.video, line = &videoLine;
            } else if (inAudio && packet->stream_index == footage.audioIndex && output.audio) {
                in = inAudio, out = output.audio, line = &audioLine;
            }
            if (line) {
                // From the part's ticks to the output's, as the muxer set them in the header.
                const i64 start = startOf(in);
                auto rescale = [&](i64 ts) {
                    return ts == AV_NOPTS_VALUE ? ts : av_rescale_q(ts - start, in->time_base, out->time_base);
                };
                i64 pts = rescale(packet->pts);
                i64 dts = rescale(packet->dts);
                if (!line->partStarted) {
                    // A later part continues after the previous one: its first picture after the
                    // last one shown, its first decoding time after the last one written, so the
                    // muxer never sees a repeated timestamp.
                    line->shift = 0;
                    if (line->ptsEnd != AV_NOPTS_VALUE && pts != AV_NOPTS_VALUE) line->shift = line->ptsEnd - pts;
                    if (line->lastDts != AV_NOPTS_VALUE && dts != AV_NOPTS_VALUE)
                        line->shift = std::max(line->shift, line->lastDts + 1 - dts);
                    line->partStarted = true;
                }
                if (pts != AV_NOPTS_VALUE) pts += line->shift;
                if (dts != AV_NOPTS_VALUE) dts += line->shift;
                // Some containers leave the decoding time of leading packets unset; after an earlier
                // part the muxer cannot guess it, so it follows the last one written.
                if (dts == AV_NOPTS_VALUE && line->lastDts != AV_NOPTS_VALUE) {
                    dts = line->lastDts + 1;
                    if (pts != AV_NOPTS_VALUE) dts = std::min(dts, pts);
                }
                if (dts != AV_NOPTS_VALUE)
                    line->lastDts = line->lastDts == AV_NOPTS_VALUE ? dts : std::max(line->lastDts, dts);
                packet->pts = pts;
                packet->dts = dts;
                packet->duration = av_rescale_q(packet->duration, in->time_base, out->time_base);
                if (pts != AV_NOPTS_VALUE) {
                    const i64 end = pts + std::max<i64>(packet->duration, 1);
                    line->ptsEnd = line->ptsEnd == AV_NOPTS_VALUE ? end : std::max(line->ptsEnd, end);
                }
                packet->stream_index = out->index;
                packet->pos = -1;
                // A packet the muxer refuses is dropped; the merge goes on.
                av_interleaved_write_frame(output.muxer, packet);
                if (packets % PacketsPerReport == 0 && report && total > 0)
                    report(static_cast<float>(static_cast<double>(bytesRead) / static_cast<double>(total)));
                ++packets;
            }
            av_packet_unref(packet);
        }
        av_packet_unref(packet);
        // The next part continues after this one's last packet, never on a repeated timestamp.
        videoLine.partStarted = false;
        audioLine.partStarted = false;
    }
    av_packet_free(&packet);
    return true;
}

VideoMerger::VideoMerger(Shared<co::TaskRunner> runner, MergeRequest request,
                         Func<void(const MergeProgress&)> onProgress, MergeTranslate translate)
    : runner_(std::move(runner)), onProgress_(std::move(onProgress)), translate_(std::move(translate)) {
    // Made here, on the owner's thread; every report is bound to it.
    watcher_ = scope_.makeWatcher();
    thread_ = std::thread([this, request = std::move(request)]() mutable { threadMain(std::move(request)); });
}

VideoMerger::~VideoMerger() {
    stopRequested_.exchange(true);
    if (thread_.joinable()) thread_.join();
    onProgress_ = nullptr;
    scope_.cancelAll();
}

void VideoMerger::threadMain(MergeRequest request) {
    std::string error;
    std::string output;
    Func<void(float)> reportFraction = [this](float fraction) {
        MergeProgress progress;
        progress.progress = fraction;
        report(std::move(progress));
    };
    const bool ok = merge(request, stopRequested_, translate_, reportFraction, output, error);
    MergeProgress last;
    last.done = true;
    last.failed = !ok;
    last.message = error;
    if (ok) last.outputPath = output;
    report(std::move(last));
}

void VideoMerger::report(MergeProgress progress) {
    if (!runner_) return;
    runner_->impl().eventQueue.post(watcher_, [this, progress = std::move(progress)]() {
        if (onProgress_) onProgress_(progress);
    });
}
