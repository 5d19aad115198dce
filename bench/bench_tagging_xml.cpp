// Tagging XML against tinyxml2 alone, in one run:
//   ImportInstancesXml   a 20,000-instance file of this program's own variant read into an empty
//                        workspace (20 tags, 2 teams, 30 players and 4 labels created, one savepoint)
//   ParseSameBytes       tinyxml2 parsing the same bytes into a document, nothing more
//   ExportInstancesXml   the same 20,000 events written as instances XML
//   PrintPrebuiltTree    tinyxml2 printing an already built tree of the same shape
// Prints the two ratios at the end.
//
//   bench_tagging_xml [benchmark options]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <tinyxml2.h>

#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/headless_host.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tagging_xml/instances_xml_export.h"
#include "workspace/tagging_xml/tagging_import.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_open.h"

namespace {

constexpr int Instances = 20'000;

struct BenchState {
    std::string directory;
    workspace::HeadlessHost host;
    Shared<Workspace> ws;
    db::TaggingData tagging;
    std::string text;
};

BenchState* g_state = nullptr;

Shared<Workspace> openWorkspace(workspace::Host& host, const std::string& directory) {
    return bench::openWorkspace(host, directory);
}

// A tagging of 20,000 events over 20 tags, each with a team, two players, a label with and one
// without a value, a comment and a location; its export is the file the import reads.
void prepare() {
    g_state->directory = (std::filesystem::temp_directory_path() / "bench_tagging_xml").string();
    std::filesystem::remove_all(g_state->directory);
    std::filesystem::create_directories(g_state->directory);
    Workspace& ws = *(g_state->ws = openWorkspace(g_state->host, g_state->directory));
    std::vector<Uuid> tags, teams, players, labels;
    for (int i = 0; i < 20; ++i) {
        db::TagData tag;
        tag.name = fmt::format("Tag {}", i);
        tag.color = {i / 20.0f, 0.5f, 1.0f - i / 20.0f};
        workspace::tagSave(ws, tag);
        tags.push_back(tag.uuid);
    }
    for (int i = 0; i < 2; ++i) {
        db::TeamData team;
        team.name = fmt::format("Team {}", i);
        workspace::teamSave(ws, team);
        teams.push_back(team.uuid);
    }
    for (int i = 0; i < 30; ++i) {
        db::PlayerData player;
        player.name = fmt::format("First{} Last{}", i, i);
        player.team_uuid = teams[i % 2];
        workspace::playerSave(ws, player);
        players.push_back(player.uuid);
    }
    for (int i = 0; i < 4; ++i) {
        db::LabelData label;
        label.name = fmt::format("Label {}", i);
        workspace::labelSave(ws, label);
        labels.push_back(label.uuid);
    }
    for (int i = 0; i < Instances; ++i) {
        tagging_data::TagEntity event;
        event.tag = tags[i % 20];
        event.timeStart = i * 0.75f;
        event.timeEnd = event.timeStart + 4.0f;
        event.team = teams[i % 2];
        event.players = {players[i % 30], players[(i + 7) % 30]};
        event.setLabel({labels[i % 4], ""});
        event.setLabel({labels[(i + 1) % 4], fmt::format("{}", i % 9)});
        event.commentId = g_state->tagging.addComment(fmt::format("Comment {}", i % 50));
        tagging_data::PitchLocation pitch;
        pitch.pos = {(i % 100) / 100.0f, (i % 37) / 37.0f};
        event.location = tagging_data::Location{pitch, {}};
        g_state->tagging.addEntity(std::move(event));
    }
    g_state->text = tagging_xml::exportInstancesXml(ws, g_state->tagging, {});
}

void ImportInstancesXml(benchmark::State& state) {
    const std::string directory = g_state->directory + "/import";
    std::filesystem::create_directories(directory);
    workspace::HeadlessHost host;
    Shared<Workspace> ws = openWorkspace(host, directory);
    for (auto _ : state) {
        state.PauseTiming();
        ws->database().exec("DELETE FROM tags; DELETE FROM teams; DELETE FROM players; DELETE FROM labels;");
        db::TaggingData doc;
        tagging_xml::TaggingImportTarget target;
        target.tagging = &doc;
        tagging_xml::TaggingImportParams params;
        params.variant = 0;
        params.target = &target;
        state.ResumeTiming();
        const auto counts = tagging_xml::importTaggingFile(*ws, g_state->text.data(), g_state->text.size(), params);
        if (counts.imported != Instances) throw std::runtime_error("instances lost");
        benchmark::DoNotOptimize(doc.entities.slots().data());
    }
    state.SetItemsProcessed(state.iterations() * Instances);
}

void ParseSameBytes(benchmark::State& state) {
    for (auto _ : state) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        if (document.Parse(g_state->text.data(), g_state->text.size()) != tinyxml2::XML_SUCCESS)
            throw std::runtime_error("parse failed");
        benchmark::DoNotOptimize(document.RootElement());
    }
    state.SetItemsProcessed(state.iterations() * Instances);
}

void ExportInstancesXml(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = tagging_xml::exportInstancesXml(*g_state->ws, g_state->tagging, {});
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * Instances);
}

void PrintPrebuiltTree(benchmark::State& state) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(g_state->text.data(), g_state->text.size()) != tinyxml2::XML_SUCCESS)
        throw std::runtime_error("parse failed");
    for (auto _ : state) {
        tinyxml2::XMLPrinter printer(nullptr, false);
        document.RootElement()->Accept(&printer);
        benchmark::DoNotOptimize(printer.CStr());
    }
    state.SetItemsProcessed(state.iterations() * Instances);
}

BENCHMARK(ImportInstancesXml)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportInstancesXml)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPrebuiltTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchState state;
    g_state = &state;
    prepare();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.ratio("ImportInstancesXml", "ParseSameBytes"))
        fmt::print("\nImport of {} instances / tinyxml2 parsing the same bytes: {:.2f}x\n", Instances, *ratio);
    if (auto ratio = reporter.ratio("ExportInstancesXml", "PrintPrebuiltTree"))
        fmt::print("Export of {} events / tinyxml2 printing a prebuilt tree of the same shape: {:.2f}x\n", Instances,
                   *ratio);
    state.ws.reset();
    std::filesystem::remove_all(state.directory);
    g_state = nullptr;
    benchmark::Shutdown();
    return 0;
}
