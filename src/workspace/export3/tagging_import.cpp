#include "workspace/export3/tagging_import.h"

#include "util/json/json.h"
#include "workspace/export3/catalog_import.h"
#include "workspace/transaction.h"

namespace {

exporter3::IdMap importTaggingSection(Workspace& workspace, const ojson::Object& root, std::string_view key,
                                      exporter3::IdMap (*import)(Workspace&, const ojson::Object&)) {
    if (const ojson::Object* section = root.tryGetObject(key)) return import(workspace, *section);
    return {};
}

}  // namespace

Expected<db::TaggingData> importTaggingDocument(Workspace& workspace, const ojson::Object& root) {
    if (root.getString("type").payload() != "tagging") return makeError("Unknown file");
    const i64 version = root.getNumber("version").toInt64();
    if (version != 2 && version != 3) return makeError("Unsupported tagging version");

    workspace::AtomicScope scope(workspace);
    const exporter3::IdMap tags = importTaggingSection(workspace, root, "tags", importTagsSection);
    const exporter3::IdMap players = importTaggingSection(workspace, root, "players", importPlayersSection);
    const exporter3::IdMap labels = importTaggingSection(workspace, root, "labels", importLabelsSection);
    const exporter3::IdMap teams = importTaggingSection(workspace, root, "teams", importTeamsSection);
    const exporter3::RemappedUuidResolver resolver(workspace, tags, players, labels, teams);

    tagging_data::ReadOptions options;
    options.resolver = &resolver;
    options.workspace = &workspace;
    Expected<db::TaggingData> tagging = db::TaggingData::fromJsonObject(root.getObject("tagging"), options);
    if (!tagging) return makeError("Import error: " + tagging.error().message);
    scope.release();
    return tagging;
}
