// Timelines: Timeline::render of 20 rows of 500 bars (entity shader, clips and row overlays)
// against the same bars drawn as plain rectangles with Renderer::drawRect, both finished with a
// pixel read-back; and relayoutRows of 10,000 bars against std::stable_sort of their starts.
// Runs on SDL's offscreen video driver (Mesa llvmpipe) with the archive the build packs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cards/timeline/entity_shader.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/player_host.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/sdl_native_window.h"
#include "gui/widgets/custom.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_paths.h"
#include "offscreen_gui.h"
#include "timing_reporter.h"
#include "util/math/mat4.h"
#include "util/programdata/program_data.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture_cache.h"
#include "util/sdl/video.h"
#include "util/sdl/window.h"
#include "util/text/font.h"

namespace {

constexpr int Rows = 20;
constexpr int BarsPerRow = 500;
constexpr int RelayoutBars = 10000;
constexpr int Width = 1920;
constexpr int Height = 640;

class BenchHost final : public PlayerHost {
public:
    explicit BenchHost(gui::Root& root) : root_(root) { buildDefaultKeybindings(bindings_); }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return font_; }
    Font& fontThick() override { return font_; }
    EntityShader* entityShader() override { return &shader; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}
    EntityShader shader;

private:
    gui::Root& root_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
    Font font_;
};

// The window, renderer, GUI root with its backend, and a timeline panel filling a 1920 x 640
// framebuffer.
struct Scene : bench::OffscreenGui {
    Scene() {
        host = std::make_unique<BenchHost>(*root);
        host->shader.load(*renderer);
        panel = gui::makeChild<gui::Custom>(*root);
        panel->setDimensions({static_cast<float>(Width), static_cast<float>(Height + 48)});
        buildTimelinePanel(*host, nullptr, panel, view, area);
        view->disableAutoFit();
        view->setPixelsPerFrame(0.6f);
        root->processLayout({250, nullptr});
        framebuffer = std::make_unique<Framebuffer>(*renderer, false, false);
        framebuffer->resize({Width, Height}, FramebufferFormat::Rgba, 1, false, false);

        TimelineOptions options;
        options.rowHeight = 30;
        timeline = std::make_unique<Timeline>(*host, options);
        for (int r = 0; r < Rows; ++r) {
            for (int i = 0; i < BarsPerRow; ++i) {
                TimelineEntity* e = timeline->getOrCreateEntity(static_cast<u64>(r * BarsPerRow + i + 1));
                timeline->setEntityRow(e, r, false);
                const float start = static_cast<float>(i) * 0.2f;
                timeline->setEntityRange({e, start, start + 0.15f, false, false});
                timeline->setEntityColor(e, {0.2f + 0.03f * static_cast<float>(r), 0.5f, 0.8f});
                bars.push_back(e);
            }
        }
    }
    ~Scene() {
        timeline.reset();
        area.reset();
        view.reset();
        panel.reset();
        framebuffer.reset();
    }

    // Runs the drawing with the framebuffer bound under a pixel projection, then waits for it.
    template <class Draw>
    void drawFrame(Draw&& draw) {
        StateGuard target = renderer->pushFramebuffer(framebuffer.get());
        StateGuard viewport = renderer->pushViewport(0, 0, Width, Height);
        renderer->pushMatrix(Mat4::ortho(0, static_cast<float>(Width), static_cast<float>(Height), 0));
        renderer->clear({0, 0, 0, 1});
        draw();
        u8 r = 0, g = 0, b = 0;
        renderer->readPixel(0, 0, r, g, b);
        renderer->popMatrix();
        benchmark::DoNotOptimize(r);
    }

    uniqptr<BenchHost> host;
    Shared<gui::Custom> panel;
    Shared<TimelineView> view;
    Shared<TimelineArea> area;
    uniqptr<Framebuffer> framebuffer;
    uniqptr<Timeline> timeline;
    std::vector<TimelineEntity*> bars;
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_TimelineRender(benchmark::State& state) {
    Scene& s = scene();
    gui::Painter painter;
    for (auto _ : state) s.drawFrame([&] { s.timeline->render(painter, *s.area, *s.view, false); });
    state.counters["bars"] = Rows * BarsPerRow;
}
BENCHMARK(BM_TimelineRender)->Unit(benchmark::kMillisecond);

void BM_DrawRectBars(benchmark::State& state) {
    Scene& s = scene();
    const float rh = s.timeline->rowHeight();
    for (auto _ : state) {
        s.drawFrame([&] {
            for (TimelineEntity* e : s.bars) {
                const float x0 = s.view->timeToPixel(e->start);
                const float x1 = s.view->timeToPixel(e->end);
                const float y = static_cast<float>(s.timeline->trackIndex(e->track)) * rh;
                s.renderer->drawRect({e->color.x, e->color.y, e->color.z, 1}, {x0, y}, {x1 - x0, rh});
            }
        });
    }
    state.counters["bars"] = Rows * BarsPerRow;
}
BENCHMARK(BM_DrawRectBars)->Unit(benchmark::kMillisecond);

// 10,000 bars on 10 rows, one in ten overlapping the bar before it.
void fillRelayout(Timeline& timeline) {
    timeline.clear();
    for (int i = 0; i < RelayoutBars; ++i) {
        TimelineEntity* e = timeline.getOrCreateEntity(static_cast<u64>(i + 1));
        timeline.setEntityRow(e, i % 10, false);
        const float start = static_cast<float>(i / 10) + (i % 100 == 0 ? -0.5f : 0.0f);
        timeline.setEntityRange({e, start, start + 0.9f, false, false});
    }
}

void BM_RelayoutRows(benchmark::State& state) {
    Scene& s = scene();
    Timeline timeline(*s.host, TimelineOptions{});
    for (auto _ : state) {
        state.PauseTiming();
        fillRelayout(timeline);
        state.ResumeTiming();
        timeline.relayoutRows(nullptr);
    }
    state.counters["bars"] = RelayoutBars;
}
BENCHMARK(BM_RelayoutRows)->Unit(benchmark::kMillisecond);

void BM_StableSortStarts(benchmark::State& state) {
    Scene& s = scene();
    Timeline timeline(*s.host, TimelineOptions{});
    fillRelayout(timeline);
    std::vector<float> starts;
    for (TimelineEntity* e : timeline.allEntities()) starts.push_back(e->start);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<float> copy = starts;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["bars"] = RelayoutBars;
}
BENCHMARK(BM_StableSortStarts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"Timeline::render / Renderer::drawRect, 20 x 500 bars", "BM_TimelineRender", "BM_DrawRectBars"},
        {"relayoutRows / std::stable_sort, 10,000 bars", "BM_RelayoutRows", "BM_StableSortStarts"},
    };
    printRatios(reporter, "ratios (time / reference time)", lines);
    benchmark::Shutdown();
    return 0;
}
