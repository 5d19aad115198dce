// The media list card's model against plain references, in the same run:
//   OrderCardWay / OrderByteName     10,000 rows grouped by kind and sorted A...Z caselessly on
//                                    trimmed names, against std::sort of the same rows by
//                                    byte-wise name
//   FilterSearch / StringFind        the entry filter with a search text over 10,000 names,
//                                    against std::string::find of the same text in each name
//   ReloadUntilListReady / RawSqliteRead
//                                    the list model's reload of a directory of 10,000 media,
//                                    frame updates until its list is ready (every cell job run,
//                                    tagging test included), against one raw SQLite read of
//                                    those rows
// Prints the three ratios and the longest frame update (counter "longest_frame_us").
//
//   bench_media_list [benchmark options]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

#include "cards/media_list/media_list_filter.h"
#include "cards/media_list/media_list_model.h"
#include "cards/media_list/media_list_order.h"
#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/headless_host.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int Rows = 10'000;
std::string g_directory;

std::string rowName(int i) {
    static constexpr const char* Teams[] = {"Été Rovers", "north united", "  Ålborg", "Zebras", "city B"};
    return fmt::format("{} vs {} - half {}", Teams[i % 5], Teams[(i / 5) % 5], i % 2 + 1);
}

std::vector<MediaDescription> makeRows() {
    std::vector<MediaDescription> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        MediaDescription d;
        d.id = MediaID{i + 1};
        d.name = rowName(i);
        d.type = i % 4 == 0 ? media::Type::cut : media::Type::file;
        if (d.type == media::Type::file) d.m_file_type = i % 4 == 3 ? media::FileType::image : media::FileType::video;
        rows.push_back(std::move(d));
    }
    return rows;
}

void OrderCardWay(benchmark::State& state) {
    const std::vector<MediaDescription> rows = makeRows();
    for (auto _ : state) {
        std::vector<MediaDescription> copy = rows;
        benchmark::DoNotOptimize(orderMediaEntries(copy, 2));
    }
}

void OrderByteName(benchmark::State& state) {
    const std::vector<MediaDescription> rows = makeRows();
    for (auto _ : state) {
        std::vector<MediaDescription> copy = rows;
        std::sort(copy.begin(), copy.end(),
                  [](const MediaDescription& a, const MediaDescription& b) { return a.name < b.name; });
        benchmark::DoNotOptimize(copy.data());
    }
}

void FilterSearch(benchmark::State& state) {
    const std::vector<MediaDescription> rows = makeRows();
    CardMediaListParams params;
    MediaListFilterState filter;
    filter.searchText = "UNITED";
    Func<bool(MediaID)> noTagging = [](MediaID) { return false; };
    for (auto _ : state) {
        MediaEntryFilter entryFilter(params, filter);
        int hits = 0;
        for (const MediaDescription& row : rows) hits += entryFilter.accepts(row, noTagging).accepted;
        benchmark::DoNotOptimize(hits);
    }
}

void StringFind(benchmark::State& state) {
    const std::vector<MediaDescription> rows = makeRows();
    const std::string needle = "united";
    for (auto _ : state) {
        int hits = 0;
        for (const MediaDescription& row : rows) hits += row.name.find(needle) != std::string::npos;
        benchmark::DoNotOptimize(hits);
    }
}

Shared<Workspace> openWorkspace(workspace::Host& host) {
    return bench::openWorkspace(host, g_directory);
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// A workspace whose root directory holds 10,000 media rows.
void prepare() {
    g_directory = (std::filesystem::temp_directory_path() / "bench_media_list").string();
    std::filesystem::remove_all(g_directory);
    workspace::HeadlessHost host;
    { Shared<Workspace> ws = openWorkspace(host); }
    sqlite3* db = nullptr;
    check(sqlite3_open((g_directory + "/workspace.db").c_str(), &db), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO media (name, type, dir_id, m_file_type, m_file_size) VALUES (?, ?, 0, ?, ?)",
                             -1, &insert, nullptr),
          db);
    for (int i = 0; i < Rows; ++i) {
        const std::string name = rowName(i);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, i % 4 == 0 ? "cut" : "file", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, i % 4 == 0 ? "" : "video", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 4, 1'000'000 + i);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void ReloadUntilListReady(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openWorkspace(host);
    MediaListModel model(*ws, CardMediaListParams{});
    model.setCurrentDirectory(ws->rootDirectory());
    u32 cells = 0;
    model.setCellSink([&](const MediaListModel::CellRequest&) { ++cells; });
    i64 longest = 0;
    MediaListJobs::Steps steps;
    for (auto _ : state) {
        bool ready = false;
        model.listMedia(true);
        model.onListReady.subscribe(model.requestWatchers(), [&] { ready = true; });
        while (!ready) longest = std::max(longest, model.frameUpdate(steps).microseconds);
    }
    if (cells != static_cast<u32>(Rows) * state.iterations()) state.SkipWithError("not every row became a cell");
    state.counters["longest_frame_us"] = static_cast<double>(longest);
    state.SetItemsProcessed(state.iterations() * Rows);
}

void RawSqliteRead(benchmark::State& state) {
    const std::string path = g_directory + "/workspace.db";
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        check(sqlite3_prepare_v2(
                  db,
                  "SELECT id, uuid, dir_id, name, type, m_file_type, m_file_size, depends, cloud_connected "
                  "FROM media WHERE dir_id = 0 ORDER BY id",
                  -1, &select, nullptr),
              db);
        i64 sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            sum += sqlite3_column_int64(select, 0) + sqlite3_column_bytes(select, 3) + sqlite3_column_bytes(select, 4) +
                   sqlite3_column_bytes(select, 5) + sqlite3_column_int64(select, 6);
            benchmark::DoNotOptimize(sqlite3_column_text(select, 3));
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK(OrderCardWay)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderByteName)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(StringFind)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReloadUntilListReady)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqliteRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    static constexpr RatioLine Lines[] = {
        {"card order / std::sort by byte-wise name", "OrderCardWay", "OrderByteName"},
        {"entry filter with search / std::string::find", "FilterSearch", "StringFind"},
        {"reload until list ready / raw SQLite read", "ReloadUntilListReady", "RawSqliteRead"},
    };
    printRatios(reporter, fmt::format("Ratios over {} media:", Rows), Lines);
    std::filesystem::remove_all(g_directory);
    benchmark::Shutdown();
    return 0;
}
