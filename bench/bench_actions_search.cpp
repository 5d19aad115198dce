// The actions search against what each search would pay if it read the taggings anew, in one run:
// 20 taggings of 500 events each (10 tags, a comment on every other event), searched with two tag
// chips and the comment text "foul".
//   FirstSearch        a search on a fresh document cache and entity cache, the documents closed
//                      before (so they are read and parsed from the database, as on opening the
//                      category)
//   RepeatedSearch     the same search again on the kept documents (typing in the comment box)
//   ReadAndParse20     the reference: the 20 documents read and parsed from SQLite
//                      (workspace::taggingGet), without any matching
// Prints the ratios of the two searches to the reference at the end.
//
//   bench_actions_search [benchmark options]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "cards/entity_list/entity_cache.h"
#include "categories/actions/actions_search.h"
#include "categories/actions/tagging_documents.h"
#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/headless_host.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int Taggings = 20;
constexpr int EventsPerTagging = 500;
constexpr int Tags = 10;

std::string g_directory;
std::vector<Uuid> g_tags;
std::vector<TaggingID> g_taggings;
std::size_t g_expectedResults = 0;

Shared<Workspace> openSearchBenchWorkspace(workspace::Host& host) {
    return bench::openWorkspace(host, g_directory);
}

void prepare() {
    g_directory = (std::filesystem::temp_directory_path() / "bench_actions_search").string();
    std::filesystem::remove_all(g_directory);
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openSearchBenchWorkspace(host);
    Shared<workspace::Transaction> transaction = workspace::beginTransaction(*ws);
    for (int i = 0; i < Tags; ++i) {
        db::TagData tag;
        tag.name = fmt::format("Tag {}", i);
        tag.uuid = Uuid::random();
        workspace::tagSave(*ws, tag);
        g_tags.push_back(tag.uuid);
    }
    const char* comments[] = {"Great FOUL by the keeper", "quick pass", "Éclair on the wing", "late foul", "offside"};
    for (int t = 0; t < Taggings; ++t) {
        // The video's row: the search visits only taggings whose media exists.
        const Uuid media = Uuid::random();
        SQLite::Statement row(ws->database(), "INSERT INTO media (uuid, name, type) VALUES (?, ?, 'file')");
        row.bind(1, media.bytes.data(), static_cast<int>(media.bytes.size()));
        row.bind(2, fmt::format("Match {}", t));
        row.exec();
        db::TaggingData tagging;
        tagging.name = fmt::format("Match {}", t);
        tagging.mediaUuid = media;
        for (int e = 0; e < EventsPerTagging; ++e) {
            tagging_data::TagEntity event;
            event.tag = g_tags[static_cast<std::size_t>((e * 7 + t) % Tags)];
            event.timeStart = e * 2.0f;
            event.timeEnd = e * 2.0f + 1.5f;
            if (e % 2 == 0) event.commentId = tagging.addComment(comments[(e / 2) % 5]);
            tagging.addEntity(std::move(event));
        }
        workspace::taggingSave(*ws, tagging);
        g_taggings.push_back(*tagging.id);
    }
    transaction->commit();
}

ActionsSearchOutput runSearch(TaggingDocuments& documents, EntityCache& cache) {
    ActionFilterList chips;
    for (int i : {0, 3}) {
        auto chip = std::make_shared<ActionFilter>();
        chip->kind = ActionFilterKind::tag;
        chip->entity = exporter3::EntityUuid(exporter3::EntityKind::Tag, g_tags[static_cast<std::size_t>(i)]);
        chips.push_back(std::move(chip));
    }
    std::unordered_set<Uuid> grid;
    ActionsSearchInput input{&chips, &grid, "foul"};
    return searchActions(input, documents, cache);
}

void FirstSearch(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openSearchBenchWorkspace(host);
    for (auto _ : state) {
        state.PauseTiming();
        ws->openTaggings().clear();
        state.ResumeTiming();
        TaggingDocuments documents(*ws);
        EntityCache cache = EntityCache::create(*ws);
        ActionsSearchOutput output = runSearch(documents, cache);
        if (output.taggings.size() != Taggings) throw std::runtime_error("not every tagging was searched");
        g_expectedResults = output.results.size();
        benchmark::DoNotOptimize(output.results.data());
    }
    ws->openTaggings().clear();
}

void RepeatedSearch(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openSearchBenchWorkspace(host);
    TaggingDocuments documents(*ws);
    EntityCache cache = EntityCache::create(*ws);
    runSearch(documents, cache);
    const u64 reads = documents.documentReads();
    for (auto _ : state) {
        ActionsSearchOutput output = runSearch(documents, cache);
        if (output.results.size() != g_expectedResults) throw std::runtime_error("the repeated search differs");
        benchmark::DoNotOptimize(output.results.data());
    }
    if (documents.documentReads() != reads) throw std::runtime_error("a repeated search read a document");
    ws->openTaggings().clear();
}

void ReadAndParse20(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openSearchBenchWorkspace(host);
    for (auto _ : state) {
        std::size_t events = 0;
        for (TaggingID id : workspace::taggingListIds(*ws, true)) {
            workspace::TaggingRead read = workspace::taggingGet(*ws, id);
            if (!read) throw std::runtime_error("a tagging did not read");
            events += read->entities.liveCount();
        }
        if (events != static_cast<std::size_t>(Taggings * EventsPerTagging)) throw std::runtime_error("events lost");
        benchmark::DoNotOptimize(events);
    }
}

BENCHMARK(FirstSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndParse20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioLine lines[] = {
        {"first search / reading the 20 documents", "FirstSearch", "ReadAndParse20"},
        {"repeated search / reading the 20 documents", "RepeatedSearch", "ReadAndParse20"},
    };
    printRatios(reporter,
                fmt::format("Search with two tag chips and a comment text over {} taggings of {} events "
                            "({} results):",
                            Taggings, EventsPerTagging, g_expectedResults),
                lines);
    std::filesystem::remove_all(g_directory);
    benchmark::Shutdown();
    return 0;
}
