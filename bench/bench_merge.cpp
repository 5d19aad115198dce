// Joining three 20 s 720p H.264 + AAC parts by packet copy: the video merger against
//   ffmpeg -f concat -safe 0 -i list -c copy
// on the same parts, in the same run. Prints ours / ffmpeg's time; the aim is at most 1.1.
//
//   bench_merge [benchmark options]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "encoding/video_merger.h"
#include "reference_process.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "timing_reporter.h"

namespace {

std::vector<std::string> g_parts;

std::filesystem::path freshDirectory(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "bench_merge" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void Merger(benchmark::State& state) {
    const std::filesystem::path dir = freshDirectory("merger");
    for (auto _ : state) {
        MergeRequest request{g_parts, dir.string(), nullptr};
        std::atomic<bool> stop{false};
        MergeTranslate translate = [](std::string_view key) { return std::string(key); };
        Func<void(float)> report = [](float) {};
        std::string output, error;
        if (!VideoMerger::merge(request, stop, translate, report, output, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        std::filesystem::remove(output);
        state.ResumeTiming();
    }
}

void Ffmpeg(benchmark::State& state) {
    const std::filesystem::path dir = freshDirectory("ffmpeg");
    const std::string list = (dir / "list.txt").string();
    {
        std::ofstream out(list);
        for (const std::string& part : g_parts) out << "file '" << part << "'\n";
    }
    const std::string output = (dir / "merged.mp4").string();
    for (auto _ : state) {
        if (!bench::runReferenceProcess({test_paths::ffmpegExecutable(), "-nostdin", "-loglevel", "error", "-y", "-f",
                                         "concat", "-safe", "0", "-i", list, "-c", "copy", output})) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 0; i < 3; ++i) {
        // Each part its own pictures (a different start of the pattern), so that none is a copy.
        g_parts.push_back(test_media::generate(
            {"-f", "lavfi", "-i", fmt::format("testsrc2=size=1280x720:rate=25:duration=20,trim=start_frame={}", i),
             "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=20", "-c:v", "libx264", "-preset",
             "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-f", "mp4"},
            "mp4"));
        if (g_parts.back().empty()) {
            std::fprintf(stderr, "bench_merge: ffmpeg could not make the parts\n");
            return 1;
        }
    }
    benchmark::RegisterBenchmark("merger/3x20s_720p", Merger)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("ffmpeg/3x20s_720p", Ffmpeg)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("merger/3x20s_720p/iterations:5/real_time",
                                    "ffmpeg/3x20s_720p/iterations:5/real_time"))
        std::printf("merger / ffmpeg concat time: %.2f (aim: at most 1.1)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
