#include "workspace/export3/coding_board_import.h"

#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/export3/catalog_import.h"
#include "workspace/host.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view kCodingBoardType = "coding_board";

std::string decodeBoardName(const std::string& text) {
    try {
        return base64::decode(text);
    } catch (const std::exception&) {
        return {};
    }
}

exporter3::IdMap importOptionalSection(Workspace& workspace, const ojson::Object& root, std::string_view key,
                                       exporter3::IdMap (*import)(Workspace&, const ojson::Object&)) {
    if (const ojson::Object* section = root.tryGetObject(key)) return import(workspace, *section);
    return {};
}

}  // namespace

CodingBoardImportResult importCodingBoardDocument(Workspace& workspace, const ojson::Object& root,
                                                  db::CodingBoardData& board) {
    if (root.getString("type").payload() != kCodingBoardType) return CodingBoardImportResult::unreadable;
    const i64 version = root.getNumber("version").toInt64();
    if (version != 2 && version != 3) return CodingBoardImportResult::unsupportedVersion;
    const ojson::Object& boardObject = root.getObject("board");
    Uuid documentUuid;
    Uuid::parse(boardObject.getString("uuid").payload(), documentUuid);
    if (!documentUuid.isNull() && workspace::codingBoardIdFromUuid(workspace, documentUuid))
        documentUuid = Uuid::random();

    const std::string keptName = board.name;
    const Optional<CodingBoardID> keptId = board.id;
    board.uuid = documentUuid;

    workspace::AtomicScope scope(workspace);
    const exporter3::IdMap tags = importOptionalSection(workspace, root, "tags", importTagsSection);
    const exporter3::IdMap players = importOptionalSection(workspace, root, "players", importPlayersSection);
    const exporter3::IdMap labels = importOptionalSection(workspace, root, "labels", importLabelsSection);
    const exporter3::IdMap teams = importOptionalSection(workspace, root, "teams", importTeamsSection);
    const exporter3::RemappedUuidResolver resolver(workspace, tags, players, labels, teams);
    const db::IdLookup lookup = [&resolver](const EntityId& id) { return resolver.resolve(id); };

    // The board's absolute background path belongs to the machine that wrote it.
    if (db::JsonResult read = board.readJSON(boardObject, false, lookup); !read) {
        log::write(log::Error, "{}", read.error().message);
        return CodingBoardImportResult::unreadable;
    }
    board.name = keptName;
    board.id = keptId;
    board.uuid = documentUuid;
    workspace::codingBoardSave(workspace, board);
    scope.release();
    return CodingBoardImportResult::imported;
}

namespace workspace {

void importCodingBoard(Workspace& workspace, const ojson::Object& root) {
    const auto refuse = [&workspace] { workspace.host().notify(NotificationTitle::error, "Import failed"); };
    if (root.getString("type").payload() != kCodingBoardType) return refuse();
    const ojson::Object& boardObject = root.getObject("board");
    db::CodingBoardData board;
    board.name = decodeBoardName(boardObject.getString("name").payload());

    // The empty board, its sections and the filled board are kept together or not at all.
    AtomicScope scope(workspace);
    codingBoardSave(workspace, board);
    if (importCodingBoardDocument(workspace, root, board) != CodingBoardImportResult::imported) return refuse();
    scope.release();
}

}  // namespace workspace
