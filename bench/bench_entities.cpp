// Reading every player through the entity accessors against a raw SQLite read, in one run:
//   PlayersThroughAccessors  workspace::playerListIds, then workspace::playerGet of every id
//                            (row by name, uuids, and the player's metadata rows), on 10,000
//                            players with three metadata pairs each
//   PlayersInOneTransaction  the same inside one read transaction, which spares every statement
//                            its own file lock (what a caller reading many rows can do)
//   RawSelectPlayers         "SELECT * FROM players" over the same rows with sqlite3 on an open
//                            connection, touching every column
// Prints the time ratio accessors / raw read at the end.
//
//   bench_entities [benchmark options]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/uuid.h"
#include "workspace/headless_host.h"
#include "workspace/players.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int kPlayers = 10'000;

std::string g_directory;

Shared<Workspace> openEntitiesWorkspace(workspace::Host& host) {
    return bench::openWorkspace(host, g_directory);
}

void checkSqlite(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// A current workspace with 10,000 players in 20 teams, each with a number, a weight and a height.
void prepare() {
    g_directory = (std::filesystem::temp_directory_path() / "bench_entities").string();
    std::filesystem::remove_all(g_directory);
    workspace::HeadlessHost host;
    openEntitiesWorkspace(host);
    sqlite3* db = nullptr;
    checkSqlite(sqlite3_open((g_directory + "/workspace.db").c_str(), &db), db);
    checkSqlite(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* player = nullptr;
    sqlite3_stmt* metadata = nullptr;
    checkSqlite(sqlite3_prepare_v2(db, "INSERT INTO players (uuid, team_uuid, name, imported, shortcut_uuid) "
                                       "VALUES (?, ?, ?, 0, NULL)",
                                   -1, &player, nullptr),
                db);
    checkSqlite(sqlite3_prepare_v2(db, "INSERT INTO players_metadata (player_id, key, value) VALUES (?, ?, ?)", -1,
                                   &metadata, nullptr),
                db);
    Uuid teams[20];
    for (Uuid& team : teams) team = Uuid::random();
    for (int i = 0; i < kPlayers; ++i) {
        const Uuid uuid = Uuid::random();
        const std::string name = fmt::format("Player {} of team {}", i, i % 20);
        sqlite3_bind_blob(player, 1, uuid.bytes.data(), 16, SQLITE_TRANSIENT);
        sqlite3_bind_blob(player, 2, teams[i % 20].bytes.data(), 16, SQLITE_TRANSIENT);
        sqlite3_bind_text(player, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        checkSqlite(sqlite3_step(player), db);
        sqlite3_reset(player);
        const i64 id = sqlite3_last_insert_rowid(db);
        const std::string values[3][2] = {{"number", fmt::format("{}", i % 99)},
                                          {"weight", fmt::format("{}", 60 + i % 30)},
                                          {"height", fmt::format("{}", 160 + i % 40)}};
        for (const auto& [key, value] : values) {
            sqlite3_bind_int64(metadata, 1, id);
            sqlite3_bind_text(metadata, 2, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(metadata, 3, value.c_str(), -1, SQLITE_TRANSIENT);
            checkSqlite(sqlite3_step(metadata), db);
            sqlite3_reset(metadata);
        }
    }
    sqlite3_finalize(player);
    sqlite3_finalize(metadata);
    checkSqlite(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

std::size_t readAllPlayers(Workspace& ws) {
    std::size_t sum = 0;
    for (const PlayerID id : workspace::playerListIds(ws)) {
        db::PlayerData player;
        if (!workspace::playerGet(ws, id, player)) throw std::runtime_error("player not read");
        sum += player.name.size() + player.metadata.size() + player.uuid.bytes[0];
    }
    return sum;
}

void PlayersThroughAccessors(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openEntitiesWorkspace(host);
    for (auto _ : state) benchmark::DoNotOptimize(readAllPlayers(*ws));
    state.SetItemsProcessed(state.iterations() * kPlayers);
}

void PlayersInOneTransaction(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openEntitiesWorkspace(host);
    for (auto _ : state) {
        Shared<workspace::Transaction> transaction = workspace::beginTransaction(*ws);
        benchmark::DoNotOptimize(readAllPlayers(*ws));
        transaction->commit();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}

void RawSelectPlayers(benchmark::State& state) {
    sqlite3* db = nullptr;
    checkSqlite(sqlite3_open_v2((g_directory + "/workspace.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        checkSqlite(sqlite3_prepare_v2(db, "SELECT * FROM players", -1, &select, nullptr), db);
        i64 sum = 0;
        const int columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(select, c) == SQLITE_INTEGER) sum += sqlite3_column_int64(select, c);
                else sum += sqlite3_column_bytes(select, c);
            }
            benchmark::DoNotOptimize(sqlite3_column_blob(select, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(select, 3));
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kPlayers);
}

BENCHMARK(PlayersThroughAccessors)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayersInOneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSelectPlayers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("PlayersThroughAccessors", "RawSelectPlayers"))
        fmt::print("\nPlayer accessors / raw SELECT * FROM players of the same {} rows: {:.2f}x\n", kPlayers, *ratio);
    if (auto ratio = reporter.ratio("PlayersInOneTransaction", "RawSelectPlayers"))
        fmt::print("Player accessors in one transaction / raw SELECT * FROM players: {:.2f}x\n", *ratio);
    std::filesystem::remove_all(g_directory);
    benchmark::Shutdown();
    return 0;
}
