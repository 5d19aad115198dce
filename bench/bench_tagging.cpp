// The tagging editor's per-change cost: beginChange on a 5,000-instance document, where every
// call passes the snapshot throttle and so serialises the whole document, against the record
// serialisation (toJSON) of the same document alone. The ratio shows what the undo history adds
// on top of writing the document once.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "categories/tagging/undo_history.h"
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

BENCHMARK(BeginChange)->Unit(benchmark::kMillisecond);
BENCHMARK(ToJson)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"beginChange (5000 instances) / toJSON", "BeginChange", "ToJson"},
    };
    printRatios(reporter, "tagging editor time / reference time", lines);
    benchmark::Shutdown();
    return 0;
}
