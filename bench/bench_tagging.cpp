// The tagging editor's per-change cost: beginChange on a 5,000-instance document, where every
// call passes the snapshot throttle and so serialises the whole document, against the record
// serialisation (toJSON) of the same document alone. The ratio shows what the undo history adds
// on top of writing the document once.
// And the tag list's full rebuild: the chronological list of 2,000 instances (sort, box, one cell
// each with its text) against gui::buildItemList filling 2,000 rows, on a headless root.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "cards/export3/tagging_event_hint.h"
#include "categories/tagging/tag_list_panel.h"
#include "categories/tagging/undo_history.h"
#include "gui/clipboard.h"
#include "gui/components/item_list.h"
#include "gui/native_window.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "timing_reporter.h"
#include "util/json/json.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

Uuid uuidOf(u64 seed) {
    Uuid uuid;
    for (std::size_t i = 0; i < uuid.bytes.size(); ++i) uuid.bytes[i] = static_cast<u8>((seed >> (i % 8 * 8)) + i * 31);
    return uuid;
}

// 5,000 instances of 20 tags over a 90-minute match, a third with a player and a label.
db::TaggingData makeDocument() {
    db::TaggingData doc;
    doc.uuid = uuidOf(7);
    doc.mediaUuid = uuidOf(1);
    for (u64 tag = 0; tag < 20; ++tag) doc.tagOrder.push_back(uuidOf(100 + tag));
    for (u64 i = 0; i < 5000; ++i) {
        tagging_data::TagEntity entity;
        entity.tag = doc.tagOrder[i % 20];
        entity.timeStart = static_cast<float>(i) * 1.08f;
        entity.timeEnd = entity.timeStart + 5.0f;
        if (i % 3 == 0) {
            entity.players.push_back(uuidOf(200 + i % 22));
            entity.setLabel({uuidOf(300 + i % 6), {}});
        }
        doc.addEntity(std::move(entity));
    }
    return doc;
}

void BeginChange(benchmark::State& state) {
    db::TaggingData doc = makeDocument();
    u64 now = 0;
    // Every call is a new snapshot: the clock moves past the throttle each time.
    categories::tagging::TaggingUndoHistory history({.clock = [&now] { return now += 1000; }, .save = {}});
    for (auto _ : state) {
        history.beginChange(doc);
        benchmark::ClobberMemory();
    }
    if (history.size() == 0) state.SkipWithError("no snapshot was taken");
}

void ToJson(benchmark::State& state) {
    const db::TaggingData doc = makeDocument();
    for (auto _ : state) {
        ojson::Object object;
        if (!doc.toJSON(object)) state.SkipWithError("the document did not serialise");
        benchmark::DoNotOptimize(object);
    }
}

class BenchWindow final : public gui::NativeWindow {
public:
    GenericVec::Vec2<i32> pixelSize() const override { return {1600, 900}; }
    float pixelDensity() const override { return 1.0f; }
    bool hasInputFocus() const override { return false; }
};

class NoClipboard final : public gui::Clipboard {
public:
    std::string getText() override { return {}; }
    void setText(std::string_view) override {}
};

constexpr u64 ListInstances = 2000;

struct HeadlessRoot {
    BenchWindow window;
    Shared<gui::Root> root;
    Shared<gui::Flow> flow;

    HeadlessRoot() {
        gui::RootConfig config;
        config.window = &window;
        config.clipboard = std::make_unique<NoClipboard>();
        config.readResource = [](std::string_view) { return std::optional<std::string>(); };
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();
        flow = gui::makeChild<gui::Flow>(*root);
        flow->setDimensions({312, 900});
    }
};

// The list's editor side: one document, every tag known, nothing selected.
class BenchListSource final : public categories::tagging::TagListSource {
public:
    BenchListSource() {
        for (u64 tag = 0; tag < 20; ++tag) doc.tagOrder.push_back(uuidOf(100 + tag));
        for (u64 i = 0; i < ListInstances; ++i) {
            tagging_data::TagEntity entity;
            entity.tag = doc.tagOrder[i % 20];
            // Out of time order, as instances come when an analyst goes back and forth.
            entity.timeStart = static_cast<float>((i * 7919) % ListInstances) * 2.7f;
            entity.timeEnd = entity.timeStart + 5.0f;
            doc.addEntity(std::move(entity));
        }
    }
    db::TaggingData& tagging() const override { return doc; }
    gui::Widget* tagListParent() const override { return nullptr; }
    Optional<std::string> tagName(const Uuid&) override { return std::string("Shot on goal"); }
    TaggingEventHint describe(const tagging_data::TagEntity&) override { return {}; }
    u32 rowOfTag(const Uuid&) override { return 0; }
    Optional<TagID> tagIdOf(const Uuid& tag) override { return TagID{tag.bytes[0]}; }
    std::vector<tagging_data::EntityHandle> selectedEventHandles() const override { return {}; }
    void setInstanceSelected(tagging_data::EntityHandle, bool) override {}
    bool deselectAll() override { return false; }
    void seekTo(float) override {}

    mutable db::TaggingData doc;
};

void TagListChronologicalRebuild(benchmark::State& state) {
    HeadlessRoot headless;
    BenchListSource source;
    categories::tagging::TagListPanel panel(source);
    panel.setSortMode(categories::tagging::TagListSortMode::chronologically);
    panel.showIn(headless.flow);
    for (auto _ : state) {
        panel.rebuildAll();
        benchmark::DoNotOptimize(panel.cellCount());
    }
    if (panel.cellCount() != ListInstances) state.SkipWithError("the list did not hold every instance");
}

void BuildItemList(benchmark::State& state) {
    HeadlessRoot headless;
    WatcherMaster owner;
    for (auto _ : state) {
        gui::ItemListParams params;
        params.list = headless.flow.get();
        params.count = ListInstances;
        params.clearFirst = true;
        params.getItem = [](std::size_t index, Shared<gui::Button>&) {
            gui::ItemListEntry entry;
            entry.text = fmt::format("Shot on goal  {}:{:02} - {}:{:02}", index / 60, index % 60, index / 60, index % 60 + 5);
            return entry;
        };
        params.onClick = [](std::size_t, int) {};
        gui::buildItemList(owner, params);
        benchmark::DoNotOptimize(headless.flow->children.size());
    }
}

BENCHMARK(BeginChange)->Unit(benchmark::kMillisecond);
BENCHMARK(ToJson)->Unit(benchmark::kMillisecond);
BENCHMARK(TagListChronologicalRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildItemList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"beginChange (5000 instances) / toJSON", "BeginChange", "ToJson"},
        {"chronological tag list rebuild (2000 cells) / buildItemList (2000 rows)", "TagListChronologicalRebuild",
         "BuildItemList"},
    };
    printRatios(reporter, "tagging editor time / reference time", lines);
    benchmark::Shutdown();
    return 0;
}
