// The layout pass on a tree of 10,000 widgets: after one change deep in the tree (a row grows,
// its column and panel follow) and after a change at the root (the window is resized, so every
// widget is laid out again), against a plain walk that visits every widget of the same tree once
// (the floor of any full relayout).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gui/clipboard.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "timing_reporter.h"

namespace {

constexpr int kWidgets = 10000;
constexpr int kPanels = 10;
constexpr int kColumnsPerPanel = 10;

class BenchWindow final : public gui::NativeWindow {
public:
    GenericVec::Vec2<i32> pixelSize() const override { return size; }
    float pixelDensity() const override { return 1.0f; }
    bool hasInputFocus() const override { return false; }
    GenericVec::Vec2<i32> size{1600, 900};
};

class NoClipboard final : public gui::Clipboard {
public:
    std::string getText() override { return {}; }
    void setText(std::string_view) override {}
};

// A row of fixed height whose width follows its column.
class Row final : public gui::Widget {
public:
    explicit Row(const Shared<gui::Widget>& parent) : Widget(parent) {}
    gui::WidgetType getType() const override { return gui::WidgetType::Empty; }
};

// Stacks its children top to bottom and takes their height (its size is computed).
class Column final : public gui::Widget {
public:
    explicit Column(const Shared<gui::Widget>& parent) : Widget(parent) {}
    gui::WidgetType getType() const override { return gui::WidgetType::Flow; }
    bool autoHeight() const override { return true; }
    void updateLayout() override {
        Widget::updateLayout();
        float y = marginTop;
        for (const Shared<gui::Widget>& child : children) {
            if (!child->visible) continue;
            child->setPosition({marginLeft, y});
            y += child->dimensions.y + 2.0f;
        }
        setDimensions({dimensions.x, y + marginBottom});
    }
};

struct Tree {
    BenchWindow window;
    Shared<gui::Root> root;
    Shared<gui::Widget> deepRow;
    int count = 0;

    Tree() {
        gui::RootConfig config;
        config.window = &window;
        config.clipboard = std::make_unique<NoClipboard>();
        config.readResource = [](std::string_view) { return std::optional<std::string>(); };
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();

        const int rows = kWidgets - kPanels - kPanels * kColumnsPerPanel;
        const int columns = kPanels * kColumnsPerPanel;
        for (int p = 0; p < kPanels; ++p) {
            auto panel = gui::makeChild<Row>(*root);
            panel->setRect({static_cast<float>(p) * 160.0f, 0.0f}, {160.0f, 900.0f});
            panel->setMargin(4.0f);
            ++count;
            for (int c = 0; c < kColumnsPerPanel; ++c) {
                auto column = gui::makeChild<Column>(*panel);
                column->setWidthFromParent(0.0f);
                column->setMargin(2.0f);
                ++count;
                const int index = p * kColumnsPerPanel + c;
                const int share = rows / columns + (index < rows % columns ? 1 : 0);
                for (int r = 0; r < share; ++r) {
                    auto row = gui::makeChild<Row>(*column);
                    row->setDimensions({0.0f, 20.0f});
                    row->setWidthFromParent(-8.0f);
                    ++count;
                    if (p == kPanels / 2 && c == kColumnsPerPanel / 2 && r == share / 2) deepRow = row;
                }
            }
        }
        settle();
    }

    void settle() {
        if (root->processLayout({1000, nullptr}) == gui::LayoutResult::PassLimitReached)
            std::fprintf(stderr, "layout did not settle\n");
    }
};

Tree& tree() {
    static Tree instance;
    return instance;
}

void BM_LayoutAfterDeepChange(benchmark::State& state) {
    Tree& t = tree();
    bool tall = false;
    for (auto _ : state) {
        tall = !tall;
        t.deepRow->setDimensions({t.deepRow->dimensions.x, tall ? 24.0f : 20.0f});
        benchmark::DoNotOptimize(t.root->processLayout({50, nullptr}));
    }
    t.deepRow->setDimensions({t.deepRow->dimensions.x, 20.0f});
    t.settle();
    state.counters["widgets"] = t.count;
}
BENCHMARK(BM_LayoutAfterDeepChange);

void BM_LayoutAfterRootChange(benchmark::State& state) {
    Tree& t = tree();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        t.window.size.x = wide ? 1610 : 1600;
        t.root->getPhysicalWindow()->onResized();
        benchmark::DoNotOptimize(t.root->processLayout({50, nullptr}));
    }
    state.counters["widgets"] = t.count;
}
BENCHMARK(BM_LayoutAfterRootChange);

float visit(const gui::Widget& widget) {
    float sum = widget.dimensions.x + widget.position.y;
    for (const Shared<gui::Widget>& child : widget.children) sum += visit(*child);
    return sum;
}

void BM_VisitEveryWidget(benchmark::State& state) {
    Tree& t = tree();
    for (auto _ : state) benchmark::DoNotOptimize(visit(*t.root));
    state.counters["widgets"] = t.count;
}
BENCHMARK(BM_VisitEveryWidget);

void printRatios(const TimingReporter& reporter) {
    const RatioLine lines[] = {
        {"layout after a deep change / visit every widget", "BM_LayoutAfterDeepChange", "BM_VisitEveryWidget"},
        {"layout after a root change / visit every widget", "BM_LayoutAfterRootChange", "BM_VisitEveryWidget"},
        {"deep change / root change", "BM_LayoutAfterDeepChange", "BM_LayoutAfterRootChange"},
    };
    ::printRatios(reporter, fmt::format("ratios (time / reference time), {} widgets", tree().count), lines);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
