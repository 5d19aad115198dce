// The entity cache against the database it spares, in one run: 100,000 questions over 500 tags
// and 500 players, alternating a display name (of a tag or a player) and a tag's colour.
//   CacheQuestions     EntityCache::name and EntityCache::color on one cache that lives across
//                      iterations (the first iteration reads each row once, the rest hit)
//   PreparedSelects    the same answers from prepared statements ("SELECT name FROM tags WHERE
//                      id=?", the players' alike, "SELECT color FROM tags WHERE id=?" with the
//                      colour text parsed), one SELECT per question
// Prints the time ratio prepared SELECTs / cache at the end.
//
//   bench_entity_cache [benchmark options]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "cards/entity_list/entity_cache.h"
#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/color_text.h"
#include "workspace/headless_host.h"
#include "workspace/players.h"
#include "workspace/tags.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int kTags = 500;
constexpr int kPlayers = 500;
constexpr int kQuestions = 100'000;

std::string g_directory;
std::vector<TagID> g_tags;
std::vector<PlayerID> g_players;

Shared<Workspace> openCacheBenchWorkspace(workspace::Host& host) {
    return bench::openWorkspace(host, g_directory);
}

void prepare() {
    g_directory = (std::filesystem::temp_directory_path() / "bench_entity_cache").string();
    std::filesystem::remove_all(g_directory);
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openCacheBenchWorkspace(host);
    Shared<workspace::Transaction> transaction = workspace::beginTransaction(*ws);
    for (int i = 0; i < kTags; ++i) {
        db::TagData tag;
        tag.name = fmt::format("Tag {}", i);
        tag.color = {static_cast<float>(i % 10) / 10.0f, 0.5f, 0.25f};
        workspace::tagSave(*ws, tag);
        g_tags.push_back(*tag.id);
    }
    for (int i = 0; i < kPlayers; ++i) {
        db::PlayerData player;
        player.name = fmt::format("Player {}", i);
        workspace::playerSave(*ws, player);
        g_players.push_back(*player.id);
    }
    transaction->commit();
}

void checkSqlite(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void CacheQuestions(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openCacheBenchWorkspace(host);
    EntityCache cache = EntityCache::create(*ws);
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int q = 0; q < kQuestions; ++q) {
            const int n = (q / 2) % (kTags + kPlayers);
            if (q % 2 == 0) {
                const EntityId id = n < kTags
                                        ? EntityId(std::in_place_index<entity_id_index::Tag>, g_tags[n])
                                        : EntityId(std::in_place_index<entity_id_index::Player>, g_players[n - kTags]);
                sum += cache.name(id)->size();
            } else {
                const Vec3f color = *cache.color(
                    EntityId(std::in_place_index<entity_id_index::Tag>, g_tags[n % kTags]));
                sum += static_cast<std::size_t>(color.x * 10);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}

void PreparedSelects(benchmark::State& state) {
    sqlite3* db = nullptr;
    checkSqlite(sqlite3_open_v2((g_directory + "/workspace.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* tagName = nullptr;
    sqlite3_stmt* playerName = nullptr;
    sqlite3_stmt* tagColor = nullptr;
    checkSqlite(sqlite3_prepare_v2(db, "SELECT name FROM tags WHERE id=?", -1, &tagName, nullptr), db);
    checkSqlite(sqlite3_prepare_v2(db, "SELECT name FROM players WHERE id=?", -1, &playerName, nullptr), db);
    checkSqlite(sqlite3_prepare_v2(db, "SELECT color FROM tags WHERE id=?", -1, &tagColor, nullptr), db);
    auto ask = [db](sqlite3_stmt* statement, long id) {
        sqlite3_bind_int64(statement, 1, id);
        if (sqlite3_step(statement) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string value(reinterpret_cast<const char*>(text),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        sqlite3_reset(statement);
        return value;
    };
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int q = 0; q < kQuestions; ++q) {
            const int n = (q / 2) % (kTags + kPlayers);
            if (q % 2 == 0) {
                sum += n < kTags ? ask(tagName, g_tags[n].value).size()
                                 : ask(playerName, g_players[n - kTags].value).size();
            } else {
                workspace::ColorRgb color{1, 1, 1};
                workspace::scanColorText(ask(tagColor, g_tags[n % kTags].value), color);
                sum += static_cast<std::size_t>(color[0] * 10);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(tagName);
    sqlite3_finalize(playerName);
    sqlite3_finalize(tagColor);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kQuestions);
}

BENCHMARK(CacheQuestions)->Unit(benchmark::kMillisecond);
BENCHMARK(PreparedSelects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("PreparedSelects", "CacheQuestions"))
        fmt::print(
            "\nPrepared SELECT per question / entity cache, {} name and colour questions over {} tags and {} "
            "players: {:.1f}x\n",
            kQuestions, kTags, kPlayers, *ratio);
    std::filesystem::remove_all(g_directory);
    benchmark::Shutdown();
    return 0;
}
