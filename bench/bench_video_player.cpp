// The video player's cost per shown frame of a 720p H.264 clip (made by Debian's ffmpeg, kept in
// build/test-media), against a bare clip::Clip::render of the same frames in the same run:
//   VideoPlayer/tick_and_render   one frame period: the player's update and tick (frame taken,
//                                 rendered into its target, turned for the viewport, next frame
//                                 asked for), finished with a pixel read-back
//   Clip/render                   clip::Clip::render of the frame into a target of the same size,
//                                 finished the same way
// Decoding is left out of both: each frame is waited for with the timing paused. Runs on SDL's
// offscreen video driver (Mesa llvmpipe) with the archive the build packs. Prints the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_state.h"
#include "clip/frame_draw.h"
#include "clip/video.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/sdl_native_window.h"
#include "gui/widgets/custom.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_media.h"
#include "support/test_paths.h"
#include "offscreen_gui.h"
#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/programdata/program_data.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture_cache.h"
#include "util/sdl/video.h"
#include "util/sdl/window.h"
#include "util/text/font.h"
#include "workspace/headless_host.h"
#include "workspace/media/file.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_ticking.h"

namespace {

using bench::runTicking;
using bench::waitReady;

constexpr float Fps = 25.0f;
u64 g_clockUs = 1'000'000;
u64 readClock() { return g_clockUs; }

class BenchPlayerHost final : public PlayerHost {
public:
    BenchPlayerHost(gui::Root& root, Renderer& renderer) : root_(root), renderer_(renderer) {
        buildDefaultKeybindings(bindings_);
    }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return font_; }
    Font& fontThick() override { return font_; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}
    Renderer* renderer() override { return &renderer_; }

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

// The window, renderer and GUI root, a workspace with the 720p clip loaded, and a player whose
// viewport is 1280 x 720.
struct Scene : bench::OffscreenGui {
    Scene() {
        shader.create(*renderer);
        wsHost.shader = &shader;
        directory = (std::filesystem::temp_directory_path() / fmt::format("bench_video_player_{}", getpid())).string();
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        ws = workspace::makeWorkspace(&wsHost, directory);
        if (!runTicking(*ws, workspace::init(*ws, {})).isOk()) throw std::runtime_error("workspace");
        const std::string path = test_media::patternVideo("libx264", "yuv420p", "1280x720", "25", "4", "mp4", "mp4",
                                                          {"-preset", "veryfast"});
        auto media = std::make_shared<media::File>(*ws, MediaID{1}, true);
        media->setPath(path);
        clip = std::make_shared<clip::Video>(*ws);
        AsyncResult<Shared<clip::Clip>> loaded = runTicking(*ws, clip->load(media, {}, false));
        if (!loaded) throw std::runtime_error(loaded.errorText());

        host = std::make_unique<BenchPlayerHost>(*root, *renderer);
        parent = gui::makeChild<gui::Custom>(*root);
        parent->setDimensions({1280, 720 + 54});
        player = std::make_shared<VideoPlayer>(*parent, *host, ws.get(), VideoPlayerOptions{}, &readClock);
        root->processLayout({250, nullptr});
        reference = std::make_unique<Framebuffer>(*renderer);
    }
    ~Scene() {
        player.reset();
        clip.reset();
        ws.reset();
        std::filesystem::remove_all(directory);
    }

    void finish() {
        u8 r = 0, g = 0, b = 0;
        renderer->readPixel(0, 0, r, g, b);
        benchmark::DoNotOptimize(r);
    }

    clip::YuvShader shader;
    ShaderHost wsHost;
    std::string directory;
    Shared<Workspace> ws;
    Shared<clip::Video> clip;
    uniqptr<BenchPlayerHost> host;
    Shared<gui::Custom> parent;
    Shared<VideoPlayer> player;
    uniqptr<Framebuffer> reference;
};

Scene& scene() {
    static Scene s;
    return s;
}

void PlayerTickAndRender(benchmark::State& state) {
    Scene& s = scene();
    VideoPlayer::P& p = s.player->state();
    s.player->setClip(s.clip, true, false);
    for (auto _ : state) {
        state.PauseTiming();
        waitReady(*s.ws, *s.clip);
        g_clockUs += static_cast<u64>(1'000'000.0f / Fps);
        state.ResumeTiming();
        p.update();
        p.tick();
        s.finish();
    }
    s.player->setPaused(true);
    const Framebuffer* target = s.player->renderTarget();
    state.counters["target_height"] = static_cast<double>(target ? target->height() : 0);
}

void ClipRender(benchmark::State& state) {
    Scene& s = scene();
    const Framebuffer* playerTarget = s.player->renderTarget();
    const GenericVec::Vec2<u32> size = playerTarget && playerTarget->isCreated() ? playerTarget->size()
                                                                                 : GenericVec::Vec2<u32>{1280, 720};
    s.reference->resize(size, FramebufferFormat::Rgb, TextureFilter::Nearest, false, false);
    int next = 0;
    const int frames = s.clip->frameCount();
    for (auto _ : state) {
        state.PauseTiming();
        next = (next + 1) % frames;
        s.clip->seekFrame(next);
        waitReady(*s.ws, *s.clip);
        state.ResumeTiming();
        {
            StateGuard bound = s.renderer->pushFramebuffer(s.reference.get());
            StateGuard view = s.renderer->pushViewport(0, 0, static_cast<i32>(size.x), static_cast<i32>(size.y));
            benchmark::DoNotOptimize(s.clip->render(*s.renderer, *s.reference, clip::RenderOptions{}));
        }
        s.finish();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("VideoPlayer/tick_and_render", PlayerTickAndRender)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(300);
    benchmark::RegisterBenchmark("Clip/render", ClipRender)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(300);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"player tick and render / bare clip render", "VideoPlayer/tick_and_render/iterations:300/real_time",
         "Clip/render/iterations:300/real_time"},
    };
    printRatios(reporter, "Ratio (time per frame; below 1 is faster)", lines);
    benchmark::Shutdown();
    return 0;
}
