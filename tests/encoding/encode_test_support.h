#pragma once
// What the encoding tests share: the frame-number pattern and a tone as raw RGBA and PCM made by
// ffmpeg, a run of the pipeline over them into a file, and the file read back with FFmpeg.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "clip/io/uploader.h"
#include "encoding/encoder.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "util/ffmpeg/stream_marks.h"

namespace encode_test {

inline constexpr int Width = 160;
inline constexpr int Height = 90;
inline constexpr int Fps = 25;
inline constexpr int FrameCount = 50;
inline constexpr int SamplesPerFrame = 48000 / Fps;  // per channel

inline std::string patternArgs() {
    return fmt::format(
        "color=c=gray:size={}x{}:rate={}:duration=2,format=gray,"
        "geq=lum='if(lt(Y,H/2),255*mod(floor(N/pow(2,floor(X*12/W))),2),128)'",
        Width, Height, Fps);
}

// The clip's pictures: two seconds of the frame-number bars as raw RGBA.
inline std::vector<u8> patternRgba() {
    const std::string path = test_media::generate(
        {"-f", "lavfi", "-i", patternArgs(), "-pix_fmt", "rgba", "-f", "rawvideo"}, "rgba");
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// The clip's sound: two seconds of a 440 Hz tone, 48 kHz stereo signed 16-bit.
inline std::vector<i16> toneS16() {
    const std::string path = test_media::generate(
        {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2", "-ac", "2", "-f", "s16le"}, "pcm");
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<i16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Frame `index` of the pattern as a queue entry, with its share of the tone when `tone` is given.
inline encoding::EncoderFrame makeFrame(const std::vector<u8>& rgba, int index, const std::vector<i16>* tone) {
    encoding::EncoderFrame frame;
    const size_t bytes = size_t(Width) * Height * 4;
    frame.pixels = std::make_unique<u8[]>(bytes);
    std::memcpy(frame.pixels.get(), rgba.data() + bytes * size_t(index % FrameCount), bytes);
    frame.pixelBytes = bytes;
    frame.width = Width;
    frame.stride = Width * 4;
    frame.height = Height;
    if (tone) {
        const size_t values = size_t(SamplesPerFrame) * 2;
        const size_t offset = values * size_t(index);
        if (offset + values <= tone->size()) {
            frame.samples = std::make_unique<i16[]>(values);
            std::memcpy(frame.samples.get(), tone->data() + offset, values * 2);
            frame.sampleCount = values;
        }
    }
    return frame;
}

inline std::filesystem::path outputPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "encoding";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Decoded facts of a rendered file.
struct ReadBack {
    bool opened = false;
    int streams = 0;
    AVCodecID videoCodec = AV_CODEC_ID_NONE;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVColorRange colorRange = AVCOL_RANGE_UNSPECIFIED;
    AVCodecID audioCodec = AV_CODEC_ID_NONE;
    std::string comment;
    std::vector<int> frameNumbers;  // the pattern's number of each decoded frame, in order
    double audioStart = -1;         // seconds: start of the first audio packet
    double audioEnd = 0;            // seconds: end of the last audio packet
    i64 audioSamples = 0;           // per channel, decoded
    double videoEnd = 0;            // seconds: end of the last video frame
    std::vector<u8> firstFrameRgb;  // the first frame as RGB24
    // Green of every decoded frame at the two probes: right of the lower half's upper part, and
    // left in the bottom rows.
    std::vector<std::pair<int, int>> probes;
    int width = 0;
    int height = 0;
};

inline ReadBack readBack(const std::string& path) {
    ReadBack out;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return out;
    avformat_find_stream_info(format, nullptr);
    out.opened = true;
    out.streams = int(format->nb_streams);
    if (auto comment = ffmpeg::readComment(format)) out.comment = *comment;
    int videoIndex = -1;
    int audioIndex = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && videoIndex < 0) {
            videoIndex = int(i);
            out.videoCodec = par->codec_id;
            out.pixelFormat = AVPixelFormat(par->format);
            out.colorRange = par->color_range;
            out.width = par->width;
            out.height = par->height;
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && audioIndex < 0) {
            audioIndex = int(i);
            out.audioCodec = par->codec_id;
        }
    }
    AVCodecContext* decoder = nullptr;
    if (videoIndex >= 0) {
        const AVCodecParameters* par = format->streams[videoIndex]->codecpar;
        decoder = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        avcodec_parameters_to_context(decoder, par);
        avcodec_open2(decoder, avcodec_find_decoder(par->codec_id), nullptr);
    }
    AVCodecContext* audioDecoder = nullptr;
    if (audioIndex >= 0) {
        const AVCodecParameters* par = format->streams[audioIndex]->codecpar;
        audioDecoder = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        avcodec_parameters_to_context(audioDecoder, par);
        avcodec_open2(audioDecoder, avcodec_find_decoder(par->codec_id), nullptr);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto take = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            SwsContext* toRgb = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                               frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
            std::vector<u8> rgb(size_t(frame->width) * frame->height * 3);
            u8* dst[1] = {rgb.data()};
            const int dstStride[1] = {frame->width * 3};
            sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
            sws_freeContext(toRgb);
            std::vector<u8> luma(size_t(frame->width) * frame->height);
            for (size_t p = 0; p < luma.size(); ++p) luma[p] = rgb[p * 3 + 1];
            out.frameNumbers.push_back(
                test_media::barcodeNumber(luma.data(), frame->width, frame->width, frame->height));
            auto green = [&](int x, int y) { return int(rgb[(size_t(y) * size_t(frame->width) + size_t(x)) * 3 + 1]); };
            out.probes.emplace_back(green(frame->width * 7 / 8, frame->height * 5 / 8),
                                    green(frame->width / 4, frame->height * 7 / 8));
            if (out.firstFrameRgb.empty()) out.firstFrameRgb = std::move(rgb);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        const AVStream* stream = format->streams[packet->stream_index];
        const double end = double(packet->pts + packet->duration) * av_q2d(stream->time_base);
        if (packet->stream_index == audioIndex && packet->pts != AV_NOPTS_VALUE) {
            const double start = double(packet->pts) * av_q2d(stream->time_base);
            if (out.audioStart < 0 || start < out.audioStart) out.audioStart = start;
            out.audioEnd = std::max(out.audioEnd, end);
        }
        if (packet->stream_index == audioIndex && avcodec_send_packet(audioDecoder, packet) == 0) {
            while (avcodec_receive_frame(audioDecoder, frame) == 0) out.audioSamples += frame->nb_samples;
        }
        if (packet->stream_index == videoIndex) {
            if (packet->pts != AV_NOPTS_VALUE) out.videoEnd = std::max(out.videoEnd, end);
            if (avcodec_send_packet(decoder, packet) == 0) take();
        }
        av_packet_unref(packet);
    }
    if (decoder) {
        avcodec_send_packet(decoder, nullptr);
        take();
    }
    if (audioDecoder) {
        avcodec_send_packet(audioDecoder, nullptr);
        while (avcodec_receive_frame(audioDecoder, frame) == 0) out.audioSamples += frame->nb_samples;
    }
    avcodec_free_context(&audioDecoder);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return out;
}

// One pipeline run: opens the output file through the sink, pushes `frames` pattern frames (with
// the tone when `withTone`), requests the finish and waits for the encoding thread.
struct PipelineRun {
    bool opened = false;
    std::string openError;
    bool failed = false;
    std::string failureText;
    u32 framesEncoded = 0;
    encoding::EncoderFigures figures;
};

inline PipelineRun runPipeline(clip::io::Uploader& sink, encoding::EncoderSetup setup, int frames, bool withTone,
                               const std::function<bool(int)>& frameHasSound = {}) {
    static const std::vector<u8> rgba = patternRgba();
    static const std::vector<i16> tone = toneS16();
    PipelineRun run;
    std::string openError;
    sink.openFile(setup.outputName, [&](std::string error) { openError = std::move(error); });
    if (!openError.empty()) {
        run.openError = openError;
        return run;
    }
    setup.sink = &sink;
    encoding::Encoder encoder;
    if (!encoder.open(std::move(setup), run.openError)) {
        sink.discard();
        return run;
    }
    run.opened = true;
    for (int i = 0; i < frames; ++i) {
        const bool sound = withTone && (!frameHasSound || frameHasSound(i));
        encoder.push(makeFrame(rgba, i, sound ? &tone : nullptr));
    }
    encoder.requestFinish();
    encoder.join();
    run.failed = encoder.failed();
    run.failureText = encoder.failureText();
    run.framesEncoded = encoder.framesEncoded();
    run.figures = encoder.figures();
    return run;
}

inline encoding::EncoderSetup setupFor(const std::string& outputName, i32 videoCodec, i32 audioCodec, bool audio) {
    encoding::EncoderSetup setup;
    setup.outputName = outputName;
    setup.settings.videoCodec = videoCodec;
    setup.settings.audioCodec = audioCodec;
    setup.settings.preset = "realtime";
    setup.settings.crf = 30;
    setup.settings.videoBitrate = 1000;
    if (audio) setup.settings.audioBitrate = 128;
    setup.fps = float(Fps);
    setup.width = Width;
    setup.height = Height;
    setup.begin = 0;
    setup.end = 2;
    setup.hardwareThreads = 4;
    return setup;
}

}  // namespace encode_test
