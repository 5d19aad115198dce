// Tearing down many animated widgets (each with a running timer on the window) against tearing
// down as many widgets without timers: the timers' share of the teardown must not grow with
// their number.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "gui/clipboard.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "timing_reporter.h"

namespace {

class TimerBenchWindow final : public gui::NativeWindow {
public:
    GenericVec::Vec2<i32> pixelSize() const override { return {1600, 900}; }
    float pixelDensity() const override { return 1.0f; }
    bool hasInputFocus() const override { return false; }
};

class TimerBenchClipboard final : public gui::Clipboard {
public:
    std::string getText() override { return {}; }
    void setText(std::string_view) override {}
};

class Plain final : public gui::Widget {
public:
    explicit Plain(const Shared<gui::Widget>& parent) : Widget(parent) {}
    gui::WidgetType getType() const override { return gui::WidgetType::Empty; }
};

struct TimerBenchRoot {
    TimerBenchWindow window;
    Shared<gui::Root> root;
    Shared<Plain> container;

    TimerBenchRoot() {
        gui::RootConfig config;
        config.window = &window;
        config.clipboard = std::make_unique<TimerBenchClipboard>();
        config.readResource = [](std::string_view) { return std::optional<std::string>(); };
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();
        container = gui::makeChild<Plain>(*root);
    }

    void fill(int count, bool animated) {
        for (int i = 0; i < count; ++i) {
            auto widget = gui::makeChild<Plain>(*container);
            if (animated) widget->scheduleTimer(gui::Easing::OutBack, 0.25f, [](float) {});
        }
    }
};

void teardown(benchmark::State& state, bool animated) {
    TimerBenchRoot bench;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench.fill(count, animated);
        state.ResumeTiming();
        bench.container->clearChildren();
    }
    state.counters["widgets"] = count;
}

void BM_TeardownAnimated(benchmark::State& state) { teardown(state, true); }
void BM_TeardownPlain(benchmark::State& state) { teardown(state, false); }
BENCHMARK(BM_TeardownAnimated)->Arg(1000)->Arg(4000)->Arg(16000);
BENCHMARK(BM_TeardownPlain)->Arg(1000)->Arg(4000)->Arg(16000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"1,000 animated / 1,000 plain", "BM_TeardownAnimated/1000", "BM_TeardownPlain/1000"},
        {"4,000 animated / 4,000 plain", "BM_TeardownAnimated/4000", "BM_TeardownPlain/4000"},
        {"16,000 animated / 16,000 plain", "BM_TeardownAnimated/16000", "BM_TeardownPlain/16000"},
    };
    printRatios(reporter, "ratios (time / reference time): teardown with a timer per widget", lines);
    benchmark::Shutdown();
    return 0;
}
