// The live tagging editor's per-change views over 20,000 events of 40 tags: rebuilding the
// events-by-tag view and the tag rows (after the document changed), plus one pass that lets every
// event run to the play position and re-places its bar in its tag's fixed row (what the
// per-frame update does with running events), against std::stable_sort by start of the same
// 20,000 handles. On a headless root.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "categories/tagging/entity_event_index.h"
#include "categories/tagging/event_placement.h"
#include "categories/tagging/tag_rows.h"
#include "gui/clipboard.h"
#include "gui/native_window.h"
#include "gui/root.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "timing_reporter.h"
#include "util/text/font.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

constexpr int EventCount = 20000;
constexpr int TagCount = 40;

class EventsBenchWindow final : public gui::NativeWindow {
public:
    GenericVec::Vec2<i32> pixelSize() const override { return {1600, 900}; }
    float pixelDensity() const override { return 1.0f; }
    bool hasInputFocus() const override { return false; }
};

class EventsBenchClipboard final : public gui::Clipboard {
public:
    std::string getText() override { return {}; }
    void setText(std::string_view) override {}
};

class EventsBenchHost final : public PlayerHost {
public:
    explicit EventsBenchHost(gui::Root& root) : root_(root) {}
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return font_; }
    Font& fontThick() override { return font_; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}

private:
    gui::Root& root_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
    Font font_;
};

Uuid tagUuid(int index) {
    Uuid uuid;
    for (std::size_t i = 0; i < uuid.bytes.size(); ++i) uuid.bytes[i] = static_cast<u8>(index * 37 + i * 11 + 1);
    return uuid;
}

// A 90-minute match: events of 40 tags at pseudo-random starts, each a few seconds long; every
// event running (the worst case of the per-frame pass).
struct EventsFixture {
    EventsBenchWindow window;
    Shared<gui::Root> root;
    uniqptr<EventsBenchHost> host;
    db::TaggingData document;
    uniqptr<Timeline> timeline;
    uniqptr<categories::tagging::EntityEventIndex> index;
    uniqptr<categories::tagging::TagRowsCache> rows;
    std::vector<categories::tagging::RunningTag> running;
    std::vector<tagging_data::EntityHandle> handles;
    std::unordered_map<Uuid, TagID, tagging_data::UuidHash> tagIds;

    Optional<TagID> tagIdOf(const Uuid& tag) const {
        auto it = tagIds.find(tag);
        if (it == tagIds.end()) return {};
        return it->second;
    }

    EventsFixture() {
        for (int t = 0; t < TagCount; ++t) tagIds.emplace(tagUuid(t), TagID{t + 1});
        gui::RootConfig config;
        config.window = &window;
        config.clipboard = std::make_unique<EventsBenchClipboard>();
        config.readResource = [](std::string_view) { return std::optional<std::string>(); };
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();
        host = std::make_unique<EventsBenchHost>(*root);
        TimelineOptions options;
        options.avoidOverlap = 0;
        timeline = std::make_unique<Timeline>(*host, options, [] { return i64{0}; });
        u32 seed = 12345;
        for (int i = 0; i < EventCount; ++i) {
            seed = seed * 1664525u + 1013904223u;
            tagging_data::TagEntity event;
            event.tag = tagUuid(static_cast<int>(seed % TagCount));
            event.timeStart = static_cast<float>((seed >> 8) % 5400000) / 1000.0f;
            event.timeEnd = event.timeStart + 3.0f;
            handles.push_back(document.addEntity(event));
        }
        for (int t = 0; t < TagCount; t += 2) document.tagOrder.push_back(tagUuid(t));
        index = std::make_unique<categories::tagging::EntityEventIndex>(*timeline, document);
        rows = std::make_unique<categories::tagging::TagRowsCache>(document,
                                                                   [this](const Uuid& tag) { return tagIdOf(tag); });
        for (const tagging_data::EntityHandle& handle : handles) {
            categories::tagging::RunningTag record;
            record.handle = handle;
            record.continuous = true;
            running.push_back(record);
        }
        // The bars exist: the pass re-places, as the editor's update does.
        placeAll(0.0f);
    }

    // Each event's bar: its range, then its tag's row.
    void place(tagging_data::EntityHandle handle) {
        const tagging_data::TagEntity* event = document.entities.find(handle);
        TimelineEntity* entity = index->entityFor(handle);
        timeline->setEntityRange({entity, event->timeStart, event->timeEnd, false, false});
        const u32 row = rows->rowOfTag(*tagIdOf(event->tag)).value_or(0);
        if (!entity->track || timeline->trackIndex(entity->track) != row)
            timeline->setEntityRow(entity, static_cast<i32>(row), false);
    }
    void placeAll(float now) {
        categories::tagging::growRunningEvents(document, running, now,
                                               [this](tagging_data::EntityHandle h) { place(h); });
    }
};

EventsFixture& fixture() {
    static EventsFixture f;
    return f;
}

void BM_EventViewsAndRunningPass(benchmark::State& state) {
    EventsFixture& f = fixture();
    float now = 1.0f;
    for (auto _ : state) {
        // A change: both views are built again on the next question.
        f.document.markChanged();
        benchmark::DoNotOptimize(f.rows->eventsByTag().size());
        benchmark::DoNotOptimize(f.rows->tagRows().size());
        f.placeAll(now);
        now += 0.04f;
    }
    state.counters["events"] = EventCount;
}
BENCHMARK(BM_EventViewsAndRunningPass)->Unit(benchmark::kMillisecond);

void BM_StableSortHandlesByStart(benchmark::State& state) {
    EventsFixture& f = fixture();
    for (auto _ : state) {
        std::vector<tagging_data::EntityHandle> copy = f.handles;
        std::stable_sort(copy.begin(), copy.end(), [&](const auto& a, const auto& b) {
            return f.document.entities.find(a)->timeStart < f.document.entities.find(b)->timeStart;
        });
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["events"] = EventCount;
}
BENCHMARK(BM_StableSortHandlesByStart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"views + running pass / std::stable_sort, 20,000 events", "BM_EventViewsAndRunningPass",
         "BM_StableSortHandlesByStart"},
    };
    printRatios(reporter, "ratios (time / reference time)", lines);
    benchmark::Shutdown();
    return 0;
}
