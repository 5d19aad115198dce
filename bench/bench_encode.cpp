// Rendering pictures and sound to a file: the encoding pipeline (RGBA and PCM from memory,
// through the converter threads and the encoding thread, into a file) against the ffmpeg command
// line encoding the same raw rgba and s16le input with the same options, in the same run:
//   pipeline/x264_aac     H.264 (crf 20, qmin = qmax = 20, GOP 62, N slice threads, 8 slices) + AAC at 131072 bit/s
//   ffmpeg/x264_aac       the same through ffmpeg
//   pipeline/vp9_opus     VP9 (crf 20, b:v 0, deadline good, qmin = qmax = 20) + Opus at 131072 bit/s
//   ffmpeg/vp9_opus       the same through ffmpeg
// N is the pipeline's encoder thread count (hardware threads, at most 16). Prints frames per
// second of both and ours / ffmpeg's; the aim is at least 0.9.
//
//   bench_encode [benchmark options]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "clip/io/uploader.h"
#include "encoding/encoder.h"
#include "reference_process.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "timing_reporter.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Fps = 25;
constexpr int Frames = 100;
constexpr int SamplesPerFrame = 48000 / Fps;

std::string g_videoPath;
std::string g_audioPath;
std::vector<u8> g_rgba;
std::vector<i16> g_pcm;
unsigned g_threads = 1;

std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

std::string outputPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "bench_encode";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

struct Row {
    const char* name;
    const char* extension;
    i32 videoCodec;
    i32 audioCodec;
    const char* preset;
    std::vector<std::string> ffmpegVideo;
    std::vector<std::string> ffmpegAudio;
};

const Row& row(int index) {
    static const std::vector<Row> rows = [] {
        const std::string threads = std::to_string(g_threads);
        return std::vector<Row>{
            {"x264_aac",
             "mp4",
             AV_CODEC_ID_H264,
             AV_CODEC_ID_AAC,
             "",
             {"-c:v", "libx264", "-crf", "20", "-qmin", "20", "-qmax", "20", "-g", "62", "-threads", threads,
              "-thread_type", "slice", "-slices", "8", "-pix_fmt", "yuv420p"},
             {"-c:a", "aac", "-b:a", "131072"}},
            {"vp9_opus",
             "webm",
             AV_CODEC_ID_VP9,
             AV_CODEC_ID_OPUS,
             "good",
             {"-c:v",         "libvpx-vp9", "-crf",    "20", "-b:v",     "0",      "-deadline", "good",
              "-qmin",        "20",         "-qmax",   "20", "-g",       "62",     "-threads",  threads,
              "-thread_type", "slice",      "-slices", "8",  "-pix_fmt", "yuv420p"},
             {"-c:a", "libopus", "-b:a", "131072"}},
        };
    }();
    return rows[size_t(index)];
}

void Pipeline(benchmark::State& state) {
    const Row& r = row(int(state.range(0)));
    const std::string path = outputPath(fmt::format("pipeline_{}.{}", r.name, r.extension));
    for (auto _ : state) {
        clip::io::Uploader sink;
        std::string error;
        sink.openFile(path, [&](std::string e) { error = std::move(e); });
        encoding::EncoderSetup setup;
        setup.outputName = path;
        setup.settings.videoCodec = r.videoCodec;
        setup.settings.audioCodec = r.audioCodec;
        setup.settings.preset = r.preset;
        setup.settings.crf = 20;
        setup.settings.audioBitrate = 128;
        setup.fps = float(Fps);
        setup.width = Width;
        setup.height = Height;
        setup.end = float(Frames) / Fps;
        setup.sink = &sink;
        setup.hardwareThreads = g_threads;
        encoding::Encoder encoder;
        if (!error.empty() || !encoder.open(std::move(setup), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const size_t frameBytes = size_t(Width) * Height * 4;
        for (int i = 0; i < Frames; ++i) {
            // The render job keeps at most about 50 frames ahead of the encoder.
            while (encoder.queueLength() > 50) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            encoding::EncoderFrame frame;
            frame.pixels = std::make_unique<u8[]>(frameBytes);
            std::memcpy(frame.pixels.get(), g_rgba.data() + frameBytes * size_t(i), frameBytes);
            frame.pixelBytes = frameBytes;
            frame.width = Width;
            frame.stride = Width * 4;
            frame.height = Height;
            const size_t values = size_t(SamplesPerFrame) * 2;
            frame.samples = std::make_unique<i16[]>(values);
            std::memcpy(frame.samples.get(), g_pcm.data() + values * size_t(i), values * 2);
            frame.sampleCount = values;
            encoder.push(std::move(frame));
        }
        encoder.requestFinish();
        encoder.join();
        if (encoder.failed()) state.SkipWithError(encoder.failureText().c_str());
    }
    state.counters["fps"] = benchmark::Counter(double(Frames) * double(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

void Ffmpeg(benchmark::State& state) {
    const Row& r = row(int(state.range(0)));
    const std::string path = outputPath(fmt::format("ffmpeg_{}.{}", r.name, r.extension));
    std::vector<std::string> args = {test_paths::ffmpegExecutable(),
                                     "-nostdin",
                                     "-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgba",
                                     "-s",
                                     fmt::format("{}x{}", Width, Height),
                                     "-r",
                                     std::to_string(Fps),
                                     "-i",
                                     g_videoPath,
                                     "-f",
                                     "s16le",
                                     "-ar",
                                     "48000",
                                     "-ac",
                                     "2",
                                     "-i",
                                     g_audioPath};
    args.insert(args.end(), r.ffmpegVideo.begin(), r.ffmpegVideo.end());
    args.insert(args.end(), r.ffmpegAudio.begin(), r.ffmpegAudio.end());
    args.push_back(path);
    for (auto _ : state) {
        if (!bench::runReferenceProcess(args)) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(double(Frames) * double(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string size = fmt::format("{}x{}", Width, Height);
    g_videoPath = test_media::generate(
        {"-f", "lavfi", "-i", fmt::format("testsrc2=size={}:rate={}:duration={}", size, Fps, Frames / Fps), "-pix_fmt",
         "rgba", "-f", "rawvideo"},
        "rgba");
    g_audioPath = test_media::generate(
        {"-f", "lavfi", "-i", fmt::format("sine=frequency=440:sample_rate=48000:duration={}", Frames / Fps), "-ac", "2",
         "-f", "s16le"},
        "pcm");
    if (g_videoPath.empty() || g_audioPath.empty()) {
        std::fprintf(stderr, "bench_encode: ffmpeg could not make the input\n");
        return 1;
    }
    const std::vector<char> rgba = readAll(g_videoPath);
    const std::vector<char> pcm = readAll(g_audioPath);
    g_rgba.assign(rgba.begin(), rgba.end());
    g_pcm.resize(pcm.size() / 2);
    std::memcpy(g_pcm.data(), pcm.data(), g_pcm.size() * 2);
    if (g_rgba.size() < size_t(Width) * Height * 4 * Frames || g_pcm.size() < size_t(SamplesPerFrame) * 2 * Frames) {
        std::fprintf(stderr, "bench_encode: the input is short\n");
        return 1;
    }
    g_threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::printf("%d frames of %s at %d fps with a tone; encoder threads %u\n", Frames, size.c_str(), Fps, g_threads);

    for (int i = 0; i < 2; ++i) {
        benchmark::RegisterBenchmark(fmt::format("pipeline/{}", row(i).name).c_str(), Pipeline)
            ->Arg(i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark(fmt::format("ffmpeg/{}", row(i).name).c_str(), Ffmpeg)
            ->Arg(i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Frames per second, ours over ffmpeg's: the inverse of the time ratio.
    std::printf("\nFrames per second, pipeline / ffmpeg (aim >= 0.9)\n");
    for (int i = 0; i < 2; ++i) {
        const std::string ours = fmt::format("pipeline/{}/{}/iterations:3/real_time", row(i).name, i);
        const std::string theirs = fmt::format("ffmpeg/{}/{}/iterations:3/real_time", row(i).name, i);
        if (auto ratio = reporter.ratio(ours, theirs)) std::printf("  %-12s %.3f\n", row(i).name, 1.0 / *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
