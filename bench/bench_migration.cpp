// Upgrading a version-27 workspace of 2,000 players and 10,000 taggings to the current schema,
// in the same run:
//   MigrateInOneTransaction   workspace::init with the update confirmed: the backup, the chain
//                             in its single transaction, the indexes, the check and the services
//   MigrateInAutocommit       the same opening with the same steps, except that the chain's
//                             transaction is committed before the first step and reopened after
//                             the last, so every statement of the steps commits by itself (with
//                             synchronous writing off, as during the chain)
// Each iteration starts from a fresh copy of the prepared file (the copy is not timed). Prints
// the time of the update and the speed-up of the one transaction over autocommit.
//
//   bench_migration [benchmark options]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fmt/format.h>

#include "support/test_paths.h"
#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/headless_host.h"
#include "workspace/migration_chain.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"

namespace {

constexpr int kPlayers = 2'000;
constexpr int kTaggings = 10'000;

std::filesystem::path g_root;

std::filesystem::path templateFile() { return g_root / "template.db"; }
std::filesystem::path workDirectory() { return g_root / "work"; }

// The version-27 fixture of the workspace tests, grown to the benchmark's size: players with
// the physical data, surnames and team ids of that version, and taggings whose documents name
// the tag and the players by row id, as documents of that version did.
void prepare() {
    g_root = std::filesystem::temp_directory_path() / "bench_migration";
    std::filesystem::remove_all(g_root);
    std::filesystem::create_directories(g_root);
    std::ifstream in(fmt::format("{}/tests/workspace/fixtures/old_workspace_v27.sql", test_paths::sourceDir()));
    std::stringstream sql;
    sql << in.rdbuf();
    if (sql.str().empty()) throw std::runtime_error("the version-27 fixture is missing");

    SQLite::Database db(templateFile().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(sql.str());
    SQLite::Transaction transaction(db);
    {
        SQLite::Statement insert(
            db,
            "INSERT INTO players(uuid, name, surname, birth_date, height, weight, number, "
            "remote_player_id, team_id, imported) VALUES (randomblob(16), ?, ?, '2000-01-01', ?, 70.5, ?, 0, 1, 0)");
        for (int i = 2; i <= kPlayers; ++i) {
            insert.bind(1, fmt::format("Player{}", i));
            insert.bind(2, fmt::format("Surname{}", i));
            insert.bind(3, 170.0 + i % 30);
            insert.bind(4, i % 99);
            insert.exec();
            insert.reset();
        }
    }
    {
        SQLite::Statement insert(db,
                                 "INSERT INTO taggings(media_id, name, data, uuid) VALUES (1, ?, ?, randomblob(16))");
        for (int i = 2; i <= kTaggings; ++i) {
            std::string events;
            for (int e = 0; e < 5; ++e) {
                if (e) events += ",";
                events += fmt::format(R"({{"time_start": {}, "time_end": {}, "player_ids": [{}]}})", e * 10, e * 10 + 4,
                                      1 + (i * 5 + e) % kPlayers);
            }
            insert.bind(1, fmt::format("Tagging {}", i));
            insert.bind(2, fmt::format(R"({{"version": 2, "rows": [{{"tag_id": 1, "entities": [{}]}}]}})", events));
            insert.exec();
            insert.reset();
        }
    }
    transaction.commit();
}

co::Task<void> initInto(Workspace& ws, workspace::InitDatabaseResult& out, bool& done) {
    out = co_await workspace::init(ws, workspace::InitSettings{false, true, false});
    done = true;
}

// The steps of the chain, the first committing the chain's transaction and the last opening a
// new one for the version stamp, so that everything in between runs in autocommit.
std::vector<workspace::MigrationStep> autocommitSteps() {
    std::vector<workspace::MigrationStep> steps = workspace::standardMigrationSteps();
    workspace::MigrationStep* first = nullptr;
    for (workspace::MigrationStep& step : steps)
        if (!first && step.threshold >= 27) first = &step;
    auto firstRun = std::move(first->run);
    first->run = [run = std::move(firstRun)](Workspace& ws) mutable -> co::Task<void> {
        workspace::execSql(ws.database(), "COMMIT");
        co_await run(ws);
    };
    auto lastRun = std::move(steps.back().run);
    steps.back().run = [run = std::move(lastRun)](Workspace& ws) mutable -> co::Task<void> {
        co_await run(ws);
        workspace::execSql(ws.database(), "BEGIN");
    };
    return steps;
}

void migrate(benchmark::State& state, bool autocommit) {
    workspace::HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(workDirectory());
        std::filesystem::create_directories(workDirectory());
        std::filesystem::copy_file(templateFile(), workDirectory() / "workspace.db");
        state.ResumeTiming();

        Shared<Workspace> ws = workspace::makeWorkspace(&host, workDirectory().string());
        if (autocommit) ws->overrideMigrationSteps(autocommitSteps());
        workspace::InitDatabaseResult result;
        bool done = false;
        ws->taskRunner()->startTask(initInto(*ws, result, done));
        while (!done) ws->taskRunner()->poll();
        if (!result.isOk()) {
            state.SkipWithError(result.message().c_str());
            break;
        }
        if (ws->userVersion() != 42) {
            state.SkipWithError("not migrated");
            break;
        }
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTaggings);
}

void MigrateInOneTransaction(benchmark::State& state) { migrate(state, false); }
void MigrateInAutocommit(benchmark::State& state) { migrate(state, true); }

BENCHMARK(MigrateInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MigrateInAutocommit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The step to 42 logs a line per tagging; unless asked for, only warnings are written.
    setenv("LOG", "warn", 0);
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("MigrateInAutocommit/iterations:3", "MigrateInOneTransaction/iterations:3"))
        fmt::print("\nVersion 27 to 42, {} players and {} taggings: one transaction is {:.2f}x as fast as autocommit\n",
                   kPlayers, kTaggings, *ratio);
    std::filesystem::remove_all(g_root);
    benchmark::Shutdown();
    return 0;
}
