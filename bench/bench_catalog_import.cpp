// Importing a players document against writing the same rows directly, in one run:
//   ImportPlayersDocument  workspace::importLegacyEntities of a version-1 players document of
//                          5,000 records, each with name, surname, weight, height, number and
//                          birthday (four metadata rows per player), into an empty workspace
//   RawInsertPlayers       the same 5,000 players and 20,000 metadata rows with sqlite3 INSERTs
//                          in one transaction into an empty workspace of the same schema
// Each iteration starts from a fresh workspace (made outside the timed part). Prints the ratio.
//
//   bench_catalog_import [benchmark options]

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <sqlite3.h>

#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/json/json.h"
#include "workspace/export3/entity_documents.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int kPlayers = 5'000;

std::string g_root;
ojson::Object g_document;

Shared<Workspace> openCatalogWorkspace(workspace::Host& host, const std::string& directory) {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return bench::openWorkspace(host, directory);
}

void prepare() {
    g_root = (std::filesystem::temp_directory_path() / "bench_catalog_import").string();
    g_document.setString("type", "players");
    g_document.setInt32("version", 1);
    ojson::Array& records = g_document.putArray("players");
    for (int i = 0; i < kPlayers; ++i) {
        ojson::Object& record = records.addObject();
        record.setInt32("id", i + 1);
        record.setString("name", fmt::format("Player {}", i));
        record.setString("surname", "Berg");
        record.setDouble("weight", 70 + i % 20);
        record.setDouble("height", 170 + i % 30);
        record.setInt32("number", i % 99);
        record.setString("bday", fmt::format("{}.{}.{}", 1 + i % 28, 1 + i % 12, 1980 + i % 20));
    }
}

void ImportPlayersDocument(benchmark::State& state) {
    workspace::HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        Shared<Workspace> ws = openCatalogWorkspace(host, g_root + "/import");
        state.ResumeTiming();
        const auto results = workspace::importLegacyEntities(*ws, g_document);
        if (results.size() != kPlayers) throw std::runtime_error("players missing");
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}

void RawInsertPlayers(benchmark::State& state) {
    workspace::HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        openCatalogWorkspace(host, g_root + "/raw");
        sqlite3* db = nullptr;
        sqlite3_open((g_root + "/raw/workspace.db").c_str(), &db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* player = nullptr;
        sqlite3_stmt* metadata = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO players (uuid, team_uuid, name, imported) VALUES (?, NULL, ?, 0)", -1,
                           &player, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO players_metadata (player_id, key, value) VALUES (?, ?, ?)", -1, &metadata,
                           nullptr);
        for (int i = 0; i < kPlayers; ++i) {
            const Uuid uuid = Uuid::random();
            const std::string name = fmt::format("Player {} Berg", i);
            sqlite3_bind_blob(player, 1, uuid.bytes.data(), 16, SQLITE_TRANSIENT);
            sqlite3_bind_text(player, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(player) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(player);
            const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
            const std::array<std::pair<const char*, std::string>, 4> values = {{
                {"weight", fmt::format("{:f}", 70.0 + i % 20)},
                {"height", fmt::format("{:f}", 170.0 + i % 30)},
                {"number", fmt::format("{}", i % 99)},
                {"birth_date", fmt::format("{:02}-{:02}-{:02}", 1980 + i % 20, 1 + i % 12, 1 + i % 28)},
            }};
            for (const auto& [key, text] : values) {
                sqlite3_bind_int64(metadata, 1, id);
                sqlite3_bind_text(metadata, 2, key, -1, SQLITE_STATIC);
                sqlite3_bind_text(metadata, 3, text.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(metadata) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
                sqlite3_reset(metadata);
            }
        }
        sqlite3_finalize(player);
        sqlite3_finalize(metadata);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}

BENCHMARK(ImportPlayersDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsertPlayers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("ImportPlayersDocument", "RawInsertPlayers"))
        fmt::print(
            "\nImport of a {}-player document with metadata / raw INSERT of the same rows in one transaction: {:.2f}x\n",
            kPlayers, *ratio);
    std::filesystem::remove_all(g_root);
    benchmark::Shutdown();
    return 0;
}
