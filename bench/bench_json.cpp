// JSON document model against nlohmann::json (DOM) on the same texts in the same run: parse and
// compact write of a ~1 MiB and a ~10 MiB document. Prints the time ratios at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "timing_reporter.h"
#include "util/json/json.h"

namespace {

// Deterministic pseudo-random numbers (xorshift64*), the same on every machine and library.
class Random {
public:
    u64 next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<u64>(n)); }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

private:
    u64 state_ = 0x9E3779B97F4A7C15ull;
};

std::string inQuotes(std::string_view text) { return fmt::format("\"{}\"", text); }

std::string uuid(Random& r) {
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", r.next() & 0xFFFFFFFF, r.below(0x10000),
                       r.below(0x10000), r.below(0x10000), r.next() & 0xFFFFFFFFFFFF);
}

const char* kWords[] = {"attack", "defence", "corner", "pass", "shot", "goal", "press", "switch", "cross",
                        "tackle", "Zürich", "São Paulo", "line\\nbreak", "quote\\\"d", "offside"};

std::string phrase(Random& r, int words) {
    std::string out;
    for (int i = 0; i < words; ++i) {
        if (i) out += ' ';
        out += kWords[r.below(std::size(kWords))];
    }
    return out;
}

// One tagged event: numbers, strings, booleans, a nested object and a small array.
std::string tag(Random& r) {
    double start = r.unit() * 5400.0;
    return fmt::format(
        R"({{"id":{},"label":{},"start":{},"end":{},"player":{},"team":{},"confirmed":{},"pos":{{"x":{},"y":{}}},"flags":[{},{},{}],"note":{}}})",
        inQuotes(uuid(r)), inQuotes(phrase(r, 2)), start, start + r.unit() * 12.0, r.below(30), r.below(2),
        r.below(2) ? "true" : "false", r.unit() * 105.0, r.unit() * 68.0, r.below(2) ? "true" : "false",
        r.below(2) ? "true" : "false", r.below(1000), r.below(4) ? std::string("null") : inQuotes(phrase(r, 6)));
}

std::string media(Random& r) {
    std::string tags;
    int count = 10 + r.below(30);
    for (int i = 0; i < count; ++i) {
        if (i) tags += ',';
        tags += tag(r);
    }
    return fmt::format(
        R"({{"uuid":{},"name":{},"fps":25,"duration":{},"width":1920,"height":1080,"enabled":{},"camera":{{"zoom":{},"pan":{},"tilt":{},"lens":{{"k1":{},"k2":{}}}}},"tags":[{}],"thumbnail":null}})",
        inQuotes(uuid(r)), inQuotes(phrase(r, 3)), r.unit() * 6000.0, r.below(2) ? "true" : "false", r.unit() * 4,
        r.unit() - 0.5, r.unit() - 0.5, r.unit() * 1e-3, -r.unit() * 1e-5, tags);
}

// A document of about `bytes` bytes: {"type":"export","version":3,"media":[...],"settings":{...}}.
std::string makeDocument(std::size_t bytes) {
    Random r;
    std::string items;
    while (items.size() < bytes) {
        if (!items.empty()) items += ',';
        items += media(r);
    }
    return fmt::format(
        R"({{"type":"export","version":3,"media":[{}],"settings":{{"language":"en","units":"metric","autosave":true,"interval":300}}}})",
        items);
}

const std::string& document(std::size_t mib) {
    static std::map<std::size_t, std::string> documents;
    auto& text = documents[mib];
    if (text.empty()) text = makeDocument(mib << 20);
    return text;
}

void ParseOjson(benchmark::State& state) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto root = ojson::parse(text);
        if (!root) state.SkipWithError("ojson parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * text.size()));
}

void ParseNlohmann(benchmark::State& state) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto root = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * text.size()));
}

void WriteOjson(benchmark::State& state) {
    auto root = ojson::parse(document(static_cast<std::size_t>(state.range(0))));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string out = root->write(false, 0);
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * size));
}

void WriteNlohmann(benchmark::State& state) {
    auto root = nlohmann::json::parse(document(static_cast<std::size_t>(state.range(0))));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string out = root.dump();
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * size));
}

BENCHMARK(ParseOjson)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseNlohmann)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteOjson)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteNlohmann)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void printRatios(const TimingReporter& reporter) {
    std::printf("\nojson time / nlohmann time (below 1: ojson is faster)\n");
    for (const char* operation : {"Parse", "Write"})
        for (int mib : {1, 10}) {
            auto ratio = reporter.ratio(fmt::format("{}Ojson/{}", operation, mib), fmt::format("{}Nlohmann/{}", operation, mib));
            if (ratio) std::printf("  %s %2d MiB: %.3f  (ojson %.2fx as fast)\n", operation, mib, *ratio, 1.0 / *ratio);
        }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int mib : {1, 10}) std::printf("document %d MiB: %zu bytes\n", mib, document(static_cast<std::size_t>(mib)).size());
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
