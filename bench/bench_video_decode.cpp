// Decoding a 1080p30 H.264 clip of 10 s (made by Debian's ffmpeg, kept in build/test-media)
// through clip::Video against the ffmpeg command line on the same file in the same run:
//   Video/front_to_back      load, then seekFrame(n + 1), wait until ready, acquireFrame, for every frame
//   ffmpeg/front_to_back     ffmpeg -threads N -i F -f null -
//   Video/random_seeks_50    50 exact seeks to random frames of a loaded clip, each until ready
//   ffmpeg/random_seeks_50   ffmpeg -threads N -ss T -i F -frames:v 1 -f null - at the same 50 times
// N is the thread count FFmpeg chose for the clip's decoder. Prints both ratios at the end; the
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

std::string g_clipPath;
int g_threads = 0;
std::vector<int> g_seekFrames;
float g_fps = 30.0f;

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

    Shared<clip::Video> load() {
        auto media = std::make_shared<media::File>(*ws_, MediaID{1}, true);
        media->setPath(g_clipPath);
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

void VideoFrontToBack(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        Shared<clip::Video> clip = session.load();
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

void FfmpegFrontToBack(benchmark::State& state) {
    for (auto _ : state) {
        if (!bench::runReferenceProcess({"ffmpeg", "-nostdin", "-loglevel", "error", "-threads", std::to_string(g_threads), "-i",
                        g_clipPath, "-f", "null", "-"}))
            state.SkipWithError("ffmpeg failed");
    }
}

void VideoRandomSeeks(benchmark::State& state) {
    Session session;
    Shared<clip::Video> clip = session.load();
    waitReady(session.workspace(), *clip);
    for (auto _ : state) {
        for (int target : g_seekFrames) {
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

void FfmpegRandomSeeks(benchmark::State& state) {
    for (auto _ : state) {
        for (int target : g_seekFrames) {
            const std::string time = fmt::format("{:.6f}", static_cast<double>(target) / g_fps);
            if (!bench::runReferenceProcess({"ffmpeg", "-nostdin", "-loglevel", "error", "-threads", std::to_string(g_threads), "-ss",
                            time, "-i", g_clipPath, "-frames:v", "1", "-f", "null", "-"}))
                state.SkipWithError("ffmpeg failed");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_clipPath = test_media::fullHdTenSecondsMp4();
    if (g_clipPath.empty()) {
        std::fprintf(stderr, "bench_video_decode: ffmpeg could not make the clip\n");
        return 1;
    }
    int frames = 0;
    {
        Session session;
        Shared<clip::Video> clip = session.load();
        g_threads = clip->decoderThreadCount();
        g_fps = clip->fps();
        frames = clip->frameCount();
    }
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(0, frames - 1);
    for (int i = 0; i < SeekCount; ++i) g_seekFrames.push_back(pick(random));
    std::printf("clip %s: %d frames at %.2f fps, decoder threads %d\n", g_clipPath.c_str(), frames, g_fps, g_threads);

    benchmark::RegisterBenchmark("Video/front_to_back", VideoFrontToBack)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ffmpeg/front_to_back", FfmpegFrontToBack)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Video/random_seeks_50", VideoRandomSeeks)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("ffmpeg/random_seeks_50", FfmpegRandomSeeks)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const RatioLine lines[] = {
        {"decode front to back: Video / ffmpeg (aim <= 1.1)", "Video/front_to_back/real_time",
         "ffmpeg/front_to_back/real_time"},
        {"50 random exact seeks: Video / ffmpeg (aim <= 1)", "Video/random_seeks_50/real_time",
         "ffmpeg/random_seeks_50/real_time"},
    };
    printRatios(reporter, "Ratios (time; below 1 is faster)", lines);
    benchmark::Shutdown();
    return 0;
}
