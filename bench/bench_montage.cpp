// Playing a montage against playing its clips: four generated 25 fps videos with tones of their
// own, as four media strips on four rows of a 25 fps montage, in the same run:
//   Montage/step_and_mix  one montage frame: setFrame (every strip seeks its clip to the mapped
//                         frame), wait until every clip is ready, then mixFrameAudio (the four
//                         strips' sound taken, queued and one frame's worth mixed); the mixer's
//                         own time is reported as the counter mix_us
//   Clips/step            the same four clips stepped directly: seek each to the frame, wait until
//                         each is ready and take its frame
// Prints montage / clips at the end (the model's overhead on top of decoding) and the mixer's
// time per frame against one frame's time at 25 fps.
//
//   bench_montage [benchmark options]

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/registration.h"
#include "assembling/strip/strip_media.h"
#include "cards/video_player/player_host.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/frame_draw.h"
#include "clip/workspace_clip.h"
#include "offscreen_gui.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_media.h"
#include "timing_reporter.h"
#include "util/json/json.h"
#include "util/text/font.h"
#include "workspace/headless_host.h"
#include "workspace/media/assembling.h"
#include "workspace/media/file.h"
#include "workspace/workspace.h"
#include "workspace_ticking.h"

namespace {

constexpr int Strips = 4;
constexpr int Frames = 200;
constexpr float Rate = 25.0f;

class BenchPlayerHost final : public PlayerHost {
public:
    BenchPlayerHost(gui::Root& root, Renderer& renderer) : root_(root), renderer_(renderer) {}
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return font_; }
    Font& fontThick() override { return font_; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}
    Renderer* renderer() override { return &renderer_; }
    Shared<void>* stripProgramsSlot() override { return &stripPrograms; }
    Shared<void> stripPrograms;

private:
    gui::Root& root_;
    Renderer& renderer_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
    Font font_;
};

class ShaderHost final : public workspace::HeadlessHost {
public:
    clip::YuvShader* yuvShader() override { return shader; }
    clip::YuvShader* shader = nullptr;
};

template <class T>
T runOn(Workspace& ws, co::Task<T> task) {
    return bench::runTicking(ws, std::move(task));
}

struct Scene : bench::OffscreenGui {
    Scene() {
        shader.create(*renderer);
        wsHost.shader = &shader;
        directory = (std::filesystem::temp_directory_path() / fmt::format("bench_montage_{}", getpid())).string();
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        ws = workspace::makeWorkspace(&wsHost, directory);
        host = std::make_unique<BenchPlayerHost>(*root, *renderer);
        assembling::registerLibrary([this](Workspace&) -> PlayerHost* { return host.get(); });
        montage = std::make_shared<media::Assembling>(*ws, MediaID{100});
        manager = assembling::managerOf(*montage);
        if (!manager) throw std::runtime_error("no montage model");
        manager->setFramerate(Rate);
        context = manager->getContext(this);
        const int tones[Strips] = {440, 550, 660, 880};
        for (int i = 0; i < Strips; ++i) {
            const std::string path = test_media::montageToneVideo("25", tones[i], 10);
            auto file = std::make_shared<media::File>(*ws, MediaID{i + 1}, false);
            if (!file->setPath(path)) throw std::runtime_error("test media " + path);
            ws->loadedMedias().push_back(LoadedMedia{file, 0});
            const std::string json = fmt::format(
                R"({{"type":"media","media_id":{},"cut_begin":0,"cut_end":{},"position":0,"entity_row_index":{},)"
                R"("duration_original":250,"framerate_original":25}})",
                i + 1, Frames, i);
            const ojson::ValuePtr parsed = ojson::parse(json);
            if (!runOn(*ws, manager->createStrip(*parsed->asObject()))) throw std::runtime_error("strip");
            workspace::ClipCreateResult made = runOn(*ws, workspace::clipCreate(*ws, file));
            if (!made) throw std::runtime_error(made.errorText());
            clips.push_back(made.get());
        }
    }
    ~Scene() {
        clips.clear();
        context.reset();
        manager = nullptr;
        montage.reset();
        ws.reset();
        media::setAssemblingModelFactory({});
        host.reset();
        std::filesystem::remove_all(directory);
    }

    void stepMontage(i64 frame) {
        while (manager->setFrame(context, frame, true) == 3) ws->tick();
        while (!manager->isFrameReady(context)) ws->tick();
    }

    clip::YuvShader shader;
    ShaderHost wsHost;
    std::string directory;
    Shared<Workspace> ws;
    uniqptr<BenchPlayerHost> host;
    Shared<media::Assembling> montage;
    assembling::Manager* manager = nullptr;
    Shared<assembling::ManagerContext> context;
    std::vector<Shared<clip::Clip>> clips;
};

Scene* scene = nullptr;
double mixMicroseconds = 0.0;

void MontageStepAndMix(benchmark::State& state) {
    Scene& s = *scene;
    i64 frame = 0;
    double mixTotal = 0.0;
    i64 mixes = 0;
    for (auto _ : state) {
        s.stepMontage(frame);
        Shared<clip::Frame> record;
        const auto before = std::chrono::steady_clock::now();
        s.manager->mixFrameAudio(s.context, record);
        mixTotal += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
        ++mixes;
        benchmark::DoNotOptimize(record->sound.data());
        frame = (frame + 1) % Frames;
    }
    mixMicroseconds = mixes ? mixTotal / static_cast<double>(mixes) : 0.0;
    state.counters["mix_us"] = mixMicroseconds;
}

void ClipsStep(benchmark::State& state) {
    Scene& s = *scene;
    int frame = 0;
    for (auto _ : state) {
        for (const Shared<clip::Clip>& clip : s.clips) clip->seekFrame(frame);
        for (const Shared<clip::Clip>& clip : s.clips) {
            bench::waitReady(*s.ws, *clip);
            Shared<clip::Frame> taken;
            clip->acquireFrame(taken);
            benchmark::DoNotOptimize(taken.get());
        }
        frame = (frame + 1) % Frames;
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Scene made;
    scene = &made;
    benchmark::RegisterBenchmark("Montage/step_and_mix", MontageStepAndMix)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(Frames);
    benchmark::RegisterBenchmark("Clips/step", ClipsStep)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(Frames);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"montage step and mix / four clips stepped", "Montage/step_and_mix/iterations:200/real_time",
         "Clips/step/iterations:200/real_time"},
    };
    printRatios(reporter, "Ratio (time per frame; below 1 is faster)", lines);
    std::printf("  %-50s %.3f (%.1f us of %.0f us)\n", "mixer time per frame / one frame at 25 fps",
                mixMicroseconds / (1.0e6 / Rate), mixMicroseconds, 1.0e6 / Rate);
    benchmark::Shutdown();
    return 0;
}
