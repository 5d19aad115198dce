// Opening a workspace against a raw SQLite read of the same rows, in the same run:
//   WorkspaceOpen   makeWorkspace, workspace::init (version gate, schema, directory tree,
//                   database check, trash purge, services) and the workspace's destruction,
//                   on a workspace of 10,000 media rows
//   RawSqliteRead   opening workspace.db with sqlite3 and reading the nine columns of every
//                   media row, then closing it
// Prints the time ratio open / raw read at the end.
//
//   bench_workspace_open [benchmark options]

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/uuid.h"
#include "workspace/headless_host.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int kMediaRows = 10'000;

std::string g_directory;

// Opens the workspace of g_directory and waits for the opening on its runner.
Shared<Workspace> openWorkspace(workspace::Host& host) {
    return bench::openWorkspace(host, g_directory);
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// A current workspace with ten folders and 10,000 media rows of the usual kinds: files,
// cuts of them and montages that depend on them.
void prepare() {
    g_directory = (std::filesystem::temp_directory_path() / "bench_workspace_open").string();
    std::filesystem::remove_all(g_directory);
    workspace::HeadlessHost host;
    {
        Shared<Workspace> ws = openWorkspace(host);
        for (int i = 0; i < 10; ++i) ws->rootDirectory()->addChild()->setName(fmt::format("Folder {}", i));
    }
    sqlite3* db = nullptr;
    check(sqlite3_open((g_directory + "/workspace.db").c_str(), &db), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO media (uuid, name, type, dir_id, data, depends, m_file_type, m_file_size, "
                             "cloud_connected) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                             -1, &insert, nullptr),
          db);
    static constexpr const char* kTypes[] = {"file", "cut", "assembling"};
    for (int i = 0; i < kMediaRows; ++i) {
        const Uuid uuid = Uuid::random();
        const std::string name = fmt::format("Match {} - camera {}", i / 3, i % 3);
        const std::string data = fmt::format(
            "{{\"absolute_path\":\"L2RhdGEvbWF0Y2hlcy9tYXRjaF97fS5tcDQ=\",\"cut_begin\":{},\"type\":\"{}\"}}", i, kTypes[i % 3]);
        const std::string depends = i % 3 == 0 ? std::string() : fmt::format("{}", i - (i % 3) + 1);
        sqlite3_bind_blob(insert, 1, uuid.bytes.data(), 16, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, kTypes[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 4, 1 + i % 10);
        sqlite3_bind_blob(insert, 5, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
        if (depends.empty()) sqlite3_bind_null(insert, 6);
        else sqlite3_bind_text(insert, 6, depends.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, i % 3 == 0 ? "video" : "", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 8, 1'000'000 + i);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void WorkspaceOpen(benchmark::State& state) {
    workspace::HeadlessHost host;
    for (auto _ : state) {
        Shared<Workspace> ws = openWorkspace(host);
        benchmark::DoNotOptimize(ws.get());
    }
    state.SetItemsProcessed(state.iterations() * kMediaRows);
}

void RawSqliteRead(benchmark::State& state) {
    const std::string path = g_directory + "/workspace.db";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
        sqlite3_stmt* select = nullptr;
        check(sqlite3_prepare_v2(db,
                                 "SELECT id, uuid, dir_id, name, type, m_file_type, m_file_size, depends, cloud_connected "
                                 "FROM media",
                                 -1, &select, nullptr),
              db);
        i64 sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            sum += sqlite3_column_int64(select, 0) + sqlite3_column_bytes(select, 1) + sqlite3_column_int64(select, 2) +
                   sqlite3_column_bytes(select, 3) + sqlite3_column_bytes(select, 4) + sqlite3_column_bytes(select, 5) +
                   sqlite3_column_int64(select, 6) + sqlite3_column_bytes(select, 7) + sqlite3_column_int64(select, 8);
            benchmark::DoNotOptimize(sqlite3_column_blob(select, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(select, 3));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMediaRows);
}

BENCHMARK(WorkspaceOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqliteRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("WorkspaceOpen", "RawSqliteRead"))
        fmt::print("\nWorkspace open / raw SQLite read of the same {} media rows: {:.2f}x\n", kMediaRows, *ratio);
    std::filesystem::remove_all(g_directory);
    benchmark::Shutdown();
    return 0;
}
