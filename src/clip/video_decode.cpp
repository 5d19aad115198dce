// The "Video decoder" thread: decodes around the position into the frame store, seeks when the
// position jumps, and resamples the sound to 48 kHz stereo.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "clip/video_decoder.h"
#include "clip/video_probe_rules.h"
#include "util/ffmpeg/error_text.h"
#include "util/log.h"
#include "util/thread.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace clip {

namespace {

constexpr int MaxSeekDepth = 25;
constexpr int MinSeekCorrection = -600;
constexpr int VideoSoundSampleRate = 48'000;
constexpr int BisectionPasses = 12;
constexpr int BisectionPacketLimit = 500;

void sleepDecoderMilliseconds(long ms) {
    timespec left{ms / 1000, (ms % 1000) * 1'000'000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace

void Video::Decoder::threadMain(Thread& thread) {
    std::lock_guard lock(workerMutex);
    downloader.linkThread(&thread);
    if (!packet) packet = av_packet_alloc();
    if (!decodedFrame) decodedFrame = av_frame_alloc();
    if (!packet || !decodedFrame) return;
    while (!stop.load() && !thread.stopRequested()) step();
    downloader.linkThread(nullptr);
}

void Video::Decoder::step() {
    {
        std::lock_guard lock(frameMutex);
        trimFramesLocked();
    }
    if (lastDecoded.load() != NoFrame && planDecoding()) {
        while (!stop.load() && decodePacket()) {
        }
        idleCount = 0;
        return;
    }
    sleepDecoderMilliseconds(std::max(25, 5 * idleCount));
    if (idleCount <= 39) ++idleCount;
}

bool Video::Decoder::planDecoding() {
    const int last = lastDecoded.load();
    const int first = firstFrame.load();
    // Before anything past the stream's first frame is decoded the store may legitimately start
    // after the last decoded index; the backward check waits until then.
    bool checkBehind = true;
    bool storeEmpty = false;
    int storeFirst = 0;
    bool outside = false;
    {
        std::lock_guard lock(frameMutex);
        outside = last < bufferedFirst || last > bufferedLast;
        if (first != NoFrame && first >= last) {
            if (outside) bufferedFirst = 0;
            checkBehind = false;
        }
    }
    if (checkBehind && outside) clearFrames();
    {
        std::lock_guard lock(frameMutex);
        storeEmpty = bufferEmpty;
        storeFirst = bufferedFirst;
    }

    const int target = targetFrame();
    const int ahead = keepAhead.load();
    // A file is decoded to its end, which corrects a count that the end scan got wrong; a live
    // source only as far as it has been recorded, since reading further waits for the recorder.
    bool decode = last < target + ahead && (!isLive.load() || last < frameCount.load()) && !endOfStream;
    // A seek starts a new decode run. Frames of the old run stay valid pictures, but the gap
    // between the two runs would let the ready check and the nearest-earlier rule hand out an
    // old frame for a position the new run has not reached yet: they go first.
    if (decodedSinceSeek && last + ahead + 40 < target) {
        clearFrames();
        seekTo(target, true);
        decodedSinceSeek = false;
        decode = true;
    }
    if (checkBehind && storeFirst > target && !storeEmpty) {
        clearFrames();
        seekTo(target - keepBehind.load(), true);
        decodedSinceSeek = false;
        decode = true;
    }
    if (lastDecoded.load() > target) {
        std::lock_guard lock(frameMutex);
        storeEmpty = frames.empty();
    }
    if (lastDecoded.load() > target && storeEmpty) {
        seekTo(target, true);
        return true;
    }
    return decode;
}

bool Video::Decoder::decodePacket() {
    SeekProgress progress;
    const int read = av_read_frame(formatContext, packet);
    if (read == AVERROR_EOF) {
        // The codec still holds the frames it was working on: take them out before counting.
        drainVideoCodec(progress, false);
        endOfStream = true;
        storeHasEnd.store(true);
        frameCount.store(maxDecoded + 1);
        return false;
    }
    if (read < 0) return false;

    bool more = false;
    if (packet->stream_index == videoStream->index) {
        const int sent = avcodec_send_packet(videoCodecContext, packet);
        av_packet_unref(packet);
        if (sent == AVERROR(EAGAIN)) return true;
        if (sent < 0) return false;
        while (!stop.load() && receiveVideoFrame(progress, false) >= 0) {
        }
        return false;
    }
    if (audioStream && packet->stream_index == audioStream->index) {
        const int sent = sendAudioPacket(packet);
        av_packet_unref(packet);
        if (sent == AVERROR(EAGAIN)) return true;
        if (sent < 0) return false;
        int received = 0;
        while ((received = receiveAudio()) == 0) {
        }
        more = received == AVERROR(EAGAIN);
        return more;
    }
    av_packet_unref(packet);
    return false;
}

void Video::Decoder::drainVideoCodec(SeekProgress& progress, bool seeking) {
    if (avcodec_send_packet(videoCodecContext, nullptr) < 0) return;
    // All of them: nothing is decoded after the end, so a picture left inside would be lost and
    // the count would miss it.
    while (!stop.load() && receiveVideoFrame(progress, seeking) >= 0) {
    }
}

int Video::Decoder::indexOfTimestamp(i64 stamp) const {
    const double seconds = static_cast<double>(stamp) / videoTicksPerSecond - startSeconds;
    return video_rules::firstIndexShowing(seconds, fps.load(), indexTolerance);
}

int Video::Decoder::receiveVideoFrame(SeekProgress& progress, bool seeking) {
    const int received = avcodec_receive_frame(videoCodecContext, decodedFrame);
    // The end of the codec's output: the count is set by whoever drained it.
    if (received < 0) return received;

    i64 stamp = decodedFrame->pts;
    if (stamp == AV_NOPTS_VALUE) stamp = decodedFrame->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) stamp = decodedFrame->pkt_dts;
    if (stamp == AV_NOPTS_VALUE) stamp = startTicks;
    const double seconds = static_cast<double>(stamp) / videoTicksPerSecond - startSeconds;
    // A picture is stored under the first index that shows it: the index whose time it is at or
    // before (within the stream's tolerance), so that a seek, a step and playing all show it there.
    const int index = indexOfTimestamp(stamp);

    lastDecoded.store(index);
    decodedSinceSeek = true;
    maxDecoded = std::max(maxDecoded, index);
    maxDecodedSinceSeek = maxDecodedSinceSeek == NoFrame ? index : std::max(maxDecodedSinceSeek, index);
    if (firstFrame.load() == NoFrame && index >= 0) firstFrame.store(index);

    if (seeking && frameAccurate.load() && progress.pending && index > progress.target) {
        progress.pending = false;
        seekCorrection = std::max(seekCorrection - (index - progress.target), MinSeekCorrection);
    }
    storeDecodedFrame(decodedFrame, index, seconds, seeking);
    av_frame_unref(decodedFrame);
    if (seeking && index > progress.target - keepBehind.load()) progress.reached = true;
    return 0;
}

bool Video::Decoder::seekTo(int frame, bool flush, int depth) {
    if (depth > MaxSeekDepth) return false;
    const int n = std::max(frame, 0);
    const float rate = fps.load();
    double seconds = static_cast<double>(seekCorrection + n) / rate + startSeconds;
    if (!(seconds >= 0.0)) seconds = 0.0;
    const i64 timestamp = static_cast<i64>(seconds * 1'000'000.0);

    if (flush) {
        avcodec_flush_buffers(videoCodecContext);
        if (audioCodecContext) avcodec_flush_buffers(audioCodecContext);
    }
    endOfStream = false;
    storeHasEnd.store(false);
    maxDecodedSinceSeek = NoFrame;
    {
        std::lock_guard lock(audioMutex);
        audio.clear();
    }
    if (isLive.load()) {
        binarySearchSeek(downloader.getSizeBlocking(), timestamp);
    } else if (seconds <= startSeconds) {
        seekDemuxerToStart();
    } else {
        av_seek_frame(formatContext, -1, timestamp, AVSEEK_FLAG_BACKWARD);
    }
    if (frame <= 0) {
        lastDecoded.store(0);
        clearFrames();
        return true;
    }

    SeekProgress progress;
    for (;;) {
        if (stop.load()) return true;
        const int read = av_read_frame(formatContext, packet);
        if (read == AVERROR_EOF) {
            // Frames still inside the codec may reach the target before the count is lowered.
            progress = SeekProgress{true, false, n};
            drainVideoCodec(progress, true);
            if (maxDecodedSinceSeek != NoFrame) {
                // This run went from a key frame before the target to the end: its last picture is
                // the stream's last, and the target is at or past it.
                endOfStream = true;
                storeHasEnd.store(true);
                if (!isLive.load()) frameCount.store(std::max(maxDecodedSinceSeek + 1, 1));
                return true;
            }
            if (frameCount.load() > 0) frameCount.fetch_sub(1);
            return seekTo(n - 1, flush, depth + 1);
        }
        if (read < 0) return true;
        if (packet->stream_index != videoStream->index) {
            av_packet_unref(packet);
            continue;
        }
        const int sent = avcodec_send_packet(videoCodecContext, packet);
        av_packet_unref(packet);
        if (sent == AVERROR(EAGAIN)) continue;
        if (sent < 0) return true;
        progress = SeekProgress{true, false, n};
        if (frameAccurate.load()) {
            while (!stop.load() && !progress.reached && frameAccurate.load() &&
                   receiveVideoFrame(progress, true) >= 0) {
            }
        } else {
            receiveVideoFrame(progress, true);
        }
        if (progress.reached) return true;
    }
}

void Video::Decoder::seekDemuxerToStart() {
    if (startSeeksByBytes && av_seek_frame(formatContext, -1, 0, AVSEEK_FLAG_BYTE) >= 0) return;
    const i64 start = static_cast<i64>(startSeconds * 1'000'000.0);
    if (av_seek_frame(formatContext, -1, start, AVSEEK_FLAG_BACKWARD) < 0)
        avformat_seek_file(formatContext, -1, INT64_MIN, start, start, 0);
}

int Video::Decoder::binarySearchSeek(u64 size, i64 target) {
    u64 lo = 0;
    u64 hi = size;
    Optional<i64> best;
    u64 bestPosition = 0;
    for (int passes = BisectionPasses; passes > 0; --passes) {
        const u64 mid = (lo + hi) / 2;
        if (const i64 moved = avio_seek(formatContext->pb, static_cast<i64>(mid), SEEK_SET); moved < 0) {
            log::write(log::Error, "binary_search avio_seek failed: {}", moved);
            return -1;
        }
        avformat_flush(formatContext);
        Optional<i64> stamp;
        for (int i = 0; i < BisectionPacketLimit && !stamp; ++i) {
            const int read = av_read_frame(formatContext, packet);
            if (read < 0) {
                log::write(log::Error, "binary_search av_read_frame failed: {}", read);
                continue;
            }
            if (packet->stream_index == videoStream->index) {
                if (packet->pts == AV_NOPTS_VALUE) {
                    log::write(log::Error, "binary_search packet->pts nopts");
                } else {
                    stamp = av_rescale_q(packet->pts, videoStream->time_base, AVRational{1, 1'000'000});
                }
            }
            av_packet_unref(packet);
        }
        if (!stamp) {
            log::write(log::Error, "binary_search seek failed");
            return -1;
        }
        const i64 ts = stamp.value();
        if (ts >= target) {
            if (mid == 0) break;
            hi = mid - 1;
        } else {
            if (!best || ts > best.value()) {
                best = ts;
                bestPosition = mid;
            }
            if ((target - best.value()) / 1'000'000 <= 4) break;
            lo = mid + 1;
        }
    }
    if (const i64 moved = avio_seek(formatContext->pb, static_cast<i64>(bestPosition), SEEK_SET); moved < 0)
        return static_cast<int>(moved);
    avformat_flush(formatContext);
    return 0;
}

int Video::Decoder::sendAudioPacket(AVPacket* audioPacket) {
    if (!resampler) {
        if (resamplerFailed) return -1;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, VideoSoundSampleRate, &audioCodecContext->ch_layout,
                                audioCodecContext->sample_fmt, audioCodecContext->sample_rate, 0, nullptr) < 0 ||
            swr_init(resampler) < 0) {
            swr_free(&resampler);
            resamplerFailed = true;
            return -1;
        }
    }
    return avcodec_send_packet(audioCodecContext, audioPacket);
}

int Video::Decoder::receiveAudio() {
    AVFrame* frame = av_frame_alloc();
    if (!frame) return AVERROR(ENOMEM);
    const int received = avcodec_receive_frame(audioCodecContext, frame);
    if (received < 0) {
        av_frame_free(&frame);
        return received;
    }
    const int estimate = swr_get_out_samples(resampler, frame->nb_samples);
    if (estimate > 0) {
        std::vector<i16> samples(static_cast<std::size_t>(estimate) * 2);
        auto* out = reinterpret_cast<u8*>(samples.data());
        const int converted = swr_convert(resampler, &out, estimate, const_cast<const u8**>(frame->extended_data),
                                          frame->nb_samples);
        if (converted >= 1) {
            samples.resize(static_cast<std::size_t>(converted) * 2);
            const i64 stamp = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->best_effort_timestamp;
            const float key = static_cast<float>(static_cast<double>(stamp) / audioTicksPerSecond - startSeconds);
            std::lock_guard lock(audioMutex);
            std::vector<i16>& chunk = audio[key];
            chunk.insert(chunk.end(), samples.begin(), samples.end());
        }
    }
    av_frame_free(&frame);
    return 0;
}

int Video::decoderThreadCount() const {
    return decoder_->videoCodecContext ? decoder_->videoCodecContext->thread_count : 0;
}

}  // namespace clip
