// Decoding 1080p H.264 clips of 10 s (made by Debian's ffmpeg, kept in build/test-media) through
// clip::Video against the ffmpeg command line on the same file in the same run. Three clips: a
// constant 30 fps one ("cfr"), one at a phone-style variable rate ("vfr", irregular gaps of one to
// three sixtieths of a second) and the first one with its timestamps starting at 10 s ("offset").
//   Video/front_to_back/<clip>      load, then seekFrame(n + 1), wait until ready, acquireFrame, for every frame
//   ffmpeg/front_to_back/<clip>     ffmpeg -threads N -i F -f null -
//   Video/random_seeks_50/<clip>    50 exact seeks to random frames of a loaded clip, each until ready
//   ffmpeg/random_seeks_50/<clip>   ffmpeg -threads N -ss T -i F -frames:v 1 -f null - at the same 50 times
// N is the thread count FFmpeg chose for the clip's decoder. Prints the ratios at the end; the
// aim is at most 1.1 for the decode and at most 1 for the seeks.
//
//   bench_video_decode [benchmark options]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "clip/frame.h"
#include "clip/video.h"
#include "reference_process.h"
#include "support/test_media.h"
#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/headless_host.h"
#include "workspace/media/file.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_ticking.h"

namespace {

using bench::runTicking;
using bench::waitReady;

constexpr int SeekCount = 50;

// One clip of the run and what loading it once found.
struct BenchClip {
    std::string label;
    std::string path;
    int threads = 0;
    float fps = 30.0f;
    std::vector<int> seekFrames;
};

class Session {
public:
    Session() {
        directory_ = (std::filesystem::temp_directory_path() / fmt::format("bench_video_decode_{}", getpid())).string();
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        ws_ = workspace::makeWorkspace(&host_, directory_);
        workspace::InitDatabaseResult result = runTicking(*ws_, workspace::init(*ws_, {}));
        if (!result.isOk()) throw std::runtime_error(result.message());
    }
    ~Session() {
        ws_.reset();
        std::filesystem::remove_all(directory_);
    }

    Shared<clip::Video> load(const std::string& path) {
        auto media = std::make_shared<media::File>(*ws_, MediaID{1}, true);
        media->setPath(path);
        auto clip = std::make_shared<clip::Video>(*ws_);
        AsyncResult<Shared<clip::Clip>> loaded = runTicking(*ws_, clip->load(media, {}, false));
        if (!loaded) throw std::runtime_error(loaded.errorText());
        return clip;
    }

    Workspace& workspace() { return *ws_; }

private:
    workspace::HeadlessHost host_;
    std::string directory_;
    Shared<Workspace> ws_;
};

void VideoFrontToBack(benchmark::State& state, const BenchClip* bench) {
    Session session;
    for (auto _ : state) {
        Shared<clip::Video> clip = session.load(bench->path);
        const int frames = clip->frameCount();
        Shared<clip::Frame> frame;
        waitReady(session.workspace(), *clip);
        clip->acquireFrame(frame);
        for (int n = 0; n + 1 < frames; ++n) {
            clip->seekFrame(n + 1);
            waitReady(session.workspace(), *clip);
            clip->acquireFrame(frame);
            benchmark::DoNotOptimize(frame);
        }
        state.counters["frames"] = frames;
    }
}

void FfmpegFrontToBack(benchmark::State& state, const BenchClip* bench) {
    for (auto _ : state) {
        if (!bench::runReferenceProcess({"ffmpeg", "-nostdin", "-loglevel", "error", "-threads",
                                         std::to_string(bench->threads), "-i", bench->path, "-f", "null", "-"}))
            state.SkipWithError("ffmpeg failed");
    }
}

void VideoRandomSeeks(benchmark::State& state, const BenchClip* bench) {
    Session session;
    Shared<clip::Video> clip = session.load(bench->path);
    waitReady(session.workspace(), *clip);
    for (auto _ : state) {
        for (int target : bench->seekFrames) {
            clip->seekFrame(target);
            waitReady(session.workspace(), *clip);
            Shared<clip::Frame> frame;
            clip->acquireFrame(frame);
            benchmark::DoNotOptimize(frame);
        }
        // Back to the start without timing it, so every iteration seeks the same way.
        state.PauseTiming();
        clip->seekFrame(0);
        waitReady(session.workspace(), *clip);
        state.ResumeTiming();
    }
}

void FfmpegRandomSeeks(benchmark::State& state, const BenchClip* bench) {
    for (auto _ : state) {
        for (int target : bench->seekFrames) {
            // ffmpeg's -ss counts from the file's start time, as the clip's frames do.
            const std::string time = fmt::format("{:.6f}", static_cast<double>(target) / bench->fps);
            if (!bench::runReferenceProcess({"ffmpeg", "-nostdin", "-loglevel", "error", "-threads",
                                             std::to_string(bench->threads), "-ss", time, "-i", bench->path,
                                             "-frames:v", "1", "-f", "null", "-"}))
                state.SkipWithError("ffmpeg failed");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<BenchClip> clips(3);
    clips[0].label = "cfr";
    clips[0].path = test_media::fullHdTenSecondsMp4();
    clips[1].label = "vfr";
    clips[1].path = test_media::fullHdVariableRateMp4();
    clips[2].label = "offset";
    clips[2].path = test_media::fullHdOffsetStartMp4();
    for (BenchClip& bench : clips) {
        if (bench.path.empty()) {
            std::fprintf(stderr, "bench_video_decode: ffmpeg could not make the %s clip\n", bench.label.c_str());
            return 1;
        }
        int frames = 0;
        {
            Session session;
            Shared<clip::Video> clip = session.load(bench.path);
            bench.threads = clip->decoderThreadCount();
            bench.fps = clip->fps();
            frames = clip->frameCount();
        }
        std::mt19937 random(11);
        std::uniform_int_distribution<int> pick(0, frames - 1);
        for (int i = 0; i < SeekCount; ++i) bench.seekFrames.push_back(pick(random));
        std::printf("%s clip %s: %d frames at %.2f fps, decoder threads %d\n", bench.label.c_str(), bench.path.c_str(),
                    frames, bench.fps, bench.threads);
    }

    std::vector<std::string> names;
    for (const BenchClip& bench : clips) {
        const BenchClip* clip = &bench;
        const std::string& label = bench.label;
        benchmark::RegisterBenchmark(("Video/front_to_back/" + label).c_str(), VideoFrontToBack, clip)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ffmpeg/front_to_back/" + label).c_str(), FfmpegFrontToBack, clip)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Video/random_seeks_50/" + label).c_str(), VideoRandomSeeks, clip)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ffmpeg/random_seeks_50/" + label).c_str(), FfmpegRandomSeeks, clip)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const char* kind : {"front_to_back", "random_seeks_50"}) {
            names.push_back(fmt::format("{} {}: Video / ffmpeg (aim <= {})", label, kind,
                                        std::string_view(kind) == "front_to_back" ? "1.1" : "1"));
            names.push_back(fmt::format("Video/{}/{}/real_time", kind, label));
            names.push_back(fmt::format("ffmpeg/{}/{}/real_time", kind, label));
        }
    }
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<RatioLine> lines;
    for (std::size_t i = 0; i + 2 < names.size() + 1; i += 3)
        lines.push_back({names[i].c_str(), names[i + 1].c_str(), names[i + 2].c_str()});
    printRatios(reporter, "Ratios (time; below 1 is faster)", lines);
    benchmark::Shutdown();
    return 0;
}
