// The tagging document's JSON on a 5,000-event document: writing it as compact text (grouping,
// sorting and the JSON model's writer) and reading it back (parse and document reader), against
// nlohmann::json writing and parsing the same text in the same run. The ratios show what the
// document layer costs on top of a plain JSON library.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "timing_reporter.h"
#include "util/json/json.h"
#include "workspace/tagging_document/null_uuid_resolver.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

// Deterministic pseudo-random numbers (xorshift64*), the same on every machine.
class Random {
public:
    u64 next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<u64>(n)); }
    float unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }

private:
    u64 state_ = 0x9E3779B97F4A7C15ull;
};

Uuid uuidOf(u64 seed) {
    Uuid uuid;
    for (std::size_t i = 0; i < uuid.bytes.size(); ++i) uuid.bytes[i] = static_cast<u8>((seed >> (i % 8 * 8)) + i * 31);
    return uuid;
}

// 5,000 events over 24 tags of a 90-minute match, with players, labels, teams, comments and
// pitch locations in the proportions an analyst's tagging has.
const db::TaggingData& document() {
    static const db::TaggingData doc = [] {
        Random r;
        db::TaggingData built;
        built.mediaUuid = uuidOf(1);
        for (int tag = 0; tag < 24; ++tag) built.tagOrder.push_back(uuidOf(100 + static_cast<u64>(tag)));
        for (int i = 0; i < 5000; ++i) {
            tagging_data::TagEntity entity;
            entity.tag = built.tagOrder[static_cast<std::size_t>(r.below(24))];
            entity.timeStart = r.unit() * 5400.0f;
            entity.timeEnd = entity.timeStart + 2.0f + r.unit() * 10.0f;
            for (int p = r.below(3); p > 0; --p) tagging_data::addUniqueUuid(entity.players, uuidOf(200 + static_cast<u64>(r.below(30))));
            for (int l = r.below(3); l > 0; --l)
                entity.setLabel({uuidOf(300 + static_cast<u64>(r.below(12))), r.below(3) ? "" : "left foot"});
            if (r.below(2)) entity.team = uuidOf(400 + static_cast<u64>(r.below(2)));
            if (r.below(8) == 0) entity.commentId = built.addComment("comment on event " + std::to_string(i));
            if (r.below(3) == 0) {
                tagging_data::PitchLocation pitch;
                pitch.pos = {r.unit() * 105.0f, r.unit() * 68.0f};
                entity.location = tagging_data::Location{pitch, {}};
            }
            built.addEntity(std::move(entity));
        }
        return built;
    }();
    return doc;
}

const std::string& documentText() {
    static const std::string text = document().writeJson({})->write();
    return text;
}

void WriteTagging(benchmark::State& state) {
    const db::TaggingData& doc = document();
    for (auto _ : state) {
        std::string text = doc.writeJson({})->write();
        benchmark::DoNotOptimize(text);
    }
}

void WriteNlohmann(benchmark::State& state) {
    const nlohmann::json root = nlohmann::json::parse(documentText());
    for (auto _ : state) {
        std::string text = root.dump();
        benchmark::DoNotOptimize(text);
    }
}

void ReadTagging(benchmark::State& state) {
    const exporter3::NullUuidResolver resolver;
    tagging_data::ReadOptions options;
    options.resolver = &resolver;
    for (auto _ : state) {
        ojson::ValuePtr root = ojson::parse(documentText());
        auto doc = db::TaggingData::fromJsonObject(*root->asObject(), options);
        if (!doc || doc->entities.liveCount() != 5000) state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(doc);
    }
}

void ReadNlohmann(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json root = nlohmann::json::parse(documentText());
        benchmark::DoNotOptimize(root);
    }
}

BENCHMARK(WriteTagging)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTagging)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadNlohmann)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("document: 5000 events, %zu bytes of compact JSON\n", documentText().size());
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"write document / nlohmann dump", "WriteTagging", "WriteNlohmann"},
        {"read document / nlohmann parse", "ReadTagging", "ReadNlohmann"},
    };
    printRatios(reporter, "tagging document time / nlohmann time (below 1: the document is faster)", lines);
    benchmark::Shutdown();
    return 0;
}
