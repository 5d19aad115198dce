// Importing an entity export file against writing the same rows directly, in one run:
//   ImportExportFile  exporter3::readDocumentFile-equivalent read of a 2,000-player `.zem3`
//                     held in memory, then exporter3::importDocument into an empty workspace
//   RawInsertPlayers  the same 2,000 rows with sqlite3 INSERTs in one transaction into an empty
//                     workspace of the same schema
// Each iteration starts from a fresh workspace (made outside the timed part). Prints the ratio.
//
//   bench_transfer [benchmark options]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/json/json.h"
#include "util/uuid.h"
#include "workspace/export3/export_file.h"
#include "workspace/export3/export_reader.h"
#include "workspace/export3/import.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int kEntities = 2'000;

std::string g_root;
std::vector<u8> g_file;
std::vector<Uuid> g_uuids;

Shared<Workspace> openTransferWorkspace(workspace::Host& host, const std::string& directory) {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return bench::openWorkspace(host, directory);
}

std::string playerName(int i) { return fmt::format("Player {}", i); }

void prepare() {
    g_root = (std::filesystem::temp_directory_path() / "bench_transfer").string();
    ojson::Object document;
    exporter3::initDocument(document);
    ojson::Array& dependencies = document.getArray("dependencies");
    ojson::Array& uuids = document.getArray("uuids");
    for (int i = 0; i < kEntities; ++i) {
        g_uuids.push_back(Uuid::random());
        ojson::Object& element = dependencies.addObject();
        ojson::Object& data = element.putObject("data");
        data.setString("uuid", g_uuids.back().toString());
        data.setString("name", playerName(i));
        element.setString("type", "player");
        uuids.addString().set(g_uuids.back().toString());
    }
    g_file = exporter3::encodeBinary(document);
}

void ImportExportFile(benchmark::State& state) {
    workspace::HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        Shared<Workspace> ws = openTransferWorkspace(host, g_root + "/import");
        state.ResumeTiming();
        auto read = exporter3::readDocument(g_file.data(), static_cast<u32>(g_file.size()));
        if (!read) throw std::runtime_error(read.error().message);
        exporter3::ImportRequest request;
        request.selection = &*read;
        for (const Uuid& uuid : read->uuids) request.chosen.emplace_back(exporter3::EntityKind::Player, uuid);
        request.workspace = ws.get();
        auto imported = exporter3::importDocument(request);
        if (!imported) throw std::runtime_error(imported.error().message);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

void RawInsertPlayers(benchmark::State& state) {
    workspace::HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        openTransferWorkspace(host, g_root + "/raw");
        sqlite3* db = nullptr;
        sqlite3_open((g_root + "/raw/workspace.db").c_str(), &db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO players (uuid, team_uuid, name, imported, shortcut_uuid) "
                               "VALUES (?, NULL, ?, 0, NULL)", -1, &insert, nullptr);
        for (int i = 0; i < kEntities; ++i) {
            const std::string name = playerName(i);
            sqlite3_bind_blob(insert, 1, g_uuids[i].bytes.data(), 16, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

BENCHMARK(ImportExportFile)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsertPlayers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("ImportExportFile", "RawInsertPlayers"))
        fmt::print("\nImport of a {}-entity export file / raw INSERT of the same rows in one transaction: {:.2f}x\n",
                   kEntities, *ratio);
    std::filesystem::remove_all(g_root);
    benchmark::Shutdown();
    return 0;
}
