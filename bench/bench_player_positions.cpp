// Loading the tracked positions of a drawing's players against plain zlib inflation, in one run:
//   PlayerPositionsLoad  a drawing document read from its scene JSON, then the positions of each
//                        of its 22 players (90 minutes at 25 frames a second: 135,000 records
//                        each) read from the workspace into the players' frame maps
//   PlainInflateRows     the same 22 media_resources rows selected with sqlite3 and expanded with
//                        zlib's uncompress into one buffer, touching every byte
// Prints the time ratio document load / plain inflation at the end.
//
//   bench_player_positions [benchmark options]

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/registration.h"
#include "timing_reporter.h"
#include "util/json/json.h"
#include "workspace/headless_host.h"
#include "workspace/media/media.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int kPlayers = 22;
constexpr int kRecords = 90 * 60 * 25;
constexpr MediaID kDrawing{1};

std::string g_directory;
std::string g_scene;

// A workspace holding one drawing's 22 players with their positions, and the drawing's scene.
void prepare() {
    g_directory = (std::filesystem::temp_directory_path() / "bench_player_positions").string();
    std::filesystem::remove_all(g_directory);
    dynamic_drawing::registerLibrary();
    workspace::HeadlessHost host;
    Shared<Workspace> ws = bench::openWorkspace(host, g_directory);
    dynamic_drawing::DrawingDocument document(ws.get(), kDrawing);
    for (int p = 0; p < kPlayers; ++p) {
        Shared<dynamic_drawing::Player> player = document.addPlayer(true);
        for (int frame = 0; frame < kRecords; ++frame) {
            const float t = static_cast<float>(frame) * 0.04f;
            dynamic_drawing::PlayerPosition position;
            position.world = Vec3f(static_cast<float>(p) + 0.1f * t, 0.0f, 30.0f * std::sin(0.01f * t));
            position.height = 1.8f;
            position.foot = Vec2f(0.5f + 0.001f * static_cast<float>(p), 0.6f);
            position.box = Vec2f(0.02f, 0.08f);
            player->setPositionAt(frame, position);
        }
    }
    ojson::Object scene;
    document.save(scene, media::FillJSONParams{});
    g_scene = scene.write();
}

void PlayerPositionsLoad(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = bench::openWorkspace(host, g_directory);
    const ojson::ValuePtr scene = ojson::parse(g_scene);
    for (auto _ : state) {
        dynamic_drawing::DrawingDocument document(ws.get(), kDrawing);
        document.load(*scene->asObject());
        std::size_t records = 0;
        for (std::size_t i = 0; i < document.playerCount(); ++i) records += document.playerAt(i)->positions().size();
        if (records != static_cast<std::size_t>(kPlayers) * kRecords) throw std::runtime_error("positions not read");
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kPlayers * kRecords);
}

void PlainInflateRows(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((g_directory + "/workspace.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("workspace not opened");
    std::vector<unsigned char> expanded(static_cast<std::size_t>(kRecords) * 36);
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT data FROM media_resources WHERE name='player_positions'", -1, &select, nullptr);
        u64 sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            uLongf size = static_cast<uLongf>(expanded.size());
            uncompress(expanded.data(), &size, static_cast<const Bytef*>(sqlite3_column_blob(select, 0)),
                       static_cast<uLong>(sqlite3_column_bytes(select, 0)));
            for (uLongf i = 0; i < size; i += 36) sum += expanded[i];
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kPlayers * kRecords);
}

BENCHMARK(PlayerPositionsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainInflateRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("PlayerPositionsLoad", "PlainInflateRows"))
        fmt::print("\nPlayer positions load / plain zlib inflation of the same {} rows of {} records: {:.2f}x\n",
                   kPlayers, kRecords, *ratio);
    std::filesystem::remove_all(g_directory);
    benchmark::Shutdown();
    return 0;
}
