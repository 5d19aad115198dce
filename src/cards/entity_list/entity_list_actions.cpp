// The IMPORT and EXPORT menus of an entity list: old single-kind documents, export files and
// copies into another workspace through the export cards, and, for players, the CSV import and
// the table export.

#include "cards/entity_list/entity_list_actions.h"

#include <cctype>
#include <charconv>
#include <fmt/format.h>

#include "cards/entity_list/entity_list_menus.h"
#include "cards/entity_list/entity_list_private.h"
#include "cards/export3/popup_export.h"
#include "cards/export3/popup_import.h"
#include "cards/table_exchange/csv_importer.h"
#include "cards/table_exchange/table_exporter.h"
#include "gui/file_selector/file_selector.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "util/co/task_runner.h"
#include "util/error.h"
#include "util/log.h"
#include "workspace/export3/catalog_import.h"
#include "workspace/export3/coding_board_import.h"
#include "workspace/export3/entity_documents.h"
#include "workspace/export3/msgpack_file.h"
#include "workspace/host.h"
#include "workspace/players.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace entity_list {

namespace {

using exporter3::EntityKind;

// "%g" as a reader: leading white space, then the longest number; 0 when there is none.
double readCsvNumber(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    if (start < text.size() && text[start] == '+') ++start;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0.0;
}

// The optional "-" and the decimal digits at the start of the text; 0 without a digit.
double leadingInteger(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    i64 value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    (void)end;
    if (error != std::errc()) return 0.0;
    return static_cast<double>(at ? -value : value);
}

std::string trimmed(std::string text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start])) ++start;
    return text.substr(start);
}

}  // namespace

void importLegacyDocument(Workspace& workspace, EntityKind kind, const ojson::Object& document) {
    switch (kind) {
    case EntityKind::CodingBoard: workspace::importCodingBoard(workspace, document); return;
    case EntityKind::Kit: workspace::importKits(workspace, document); return;
    case EntityKind::Label: workspace::importLabels(workspace, document); return;
    case EntityKind::Tag:
    case EntityKind::TagGroup:
    case EntityKind::Player:
    case EntityKind::Team:
    case EntityKind::Comment: break;
    default: return;
    }
    if (document.getNumber("version").toInt64() == 1) {
        // The records of an old document all go in one transaction: a failure keeps none of them.
        workspace::importLegacyEntities(workspace, document);
        return;
    }
    switch (kind) {
    case EntityKind::Tag: workspace::importTags(workspace, document); return;
    case EntityKind::TagGroup: workspace::importTagGroups(workspace, document); return;
    case EntityKind::Player: workspace::importPlayers(workspace, document); return;
    case EntityKind::Team: workspace::importTeams(workspace, document); return;
    case EntityKind::Comment: workspace::importComments(workspace, document); return;
    default: return;
    }
}

std::string formatFixed(double value) { return fmt::format("{:f}", value); }

const std::vector<std::string>& playerCsvFields() {
    static const std::vector<std::string> fields = {"name", "surname", "weight", "height", "birth_date", "number"};
    return fields;
}

const std::vector<std::string>& playerTableColumns() {
    static const std::vector<std::string> columns = {"name", "weight", "height", "birth_date", "number"};
    return columns;
}

void importPlayersTable(Workspace& workspace, const TableData& table) {
    workspace::AtomicScope scope(workspace);
    for (const std::vector<TableCell>& row : table.rows) {
        std::string name;
        std::string surname;
        Optional<double> numbers[3];
        constexpr PlayerMetadataType NumberTypes[3] = {PlayerMetadataType::weight, PlayerMetadataType::height,
                                                       PlayerMetadataType::number};
        Optional<std::string> birthDate;
        for (std::size_t column = 0; column < row.size() && column < table.header.size(); ++column) {
            const TableCell& cell = row[column];
            const std::string& field = table.header[column];
            const std::string* text = std::get_if<std::string>(&cell);
            const double value =
                cellKind(cell) == TableCellKind::number ? std::get<double>(cell) : text ? readCsvNumber(*text) : 0.0;
            const std::string cellText = text ? *text : std::string();
            if (field == "name") {
                name = cellText;
            } else if (field == "surname") {
                surname = cellText;
            } else if (field == "birth_date") {
                birthDate = cellText;
            } else {
                for (int i = 0; i < 3; ++i)
                    if (field == playerMetadataKey(NumberTypes[i])) numbers[i] = value;
            }
        }
        db::PlayerData player;
        player.name = trimmed(name + " " + surname);
        for (int i = 0; i < 3; ++i)
            if (numbers[i]) player.setMetadata(NumberTypes[i], formatFixed(*numbers[i]));
        if (birthDate) player.setMetadata(PlayerMetadataType::birthDate, *birthDate);
        if (!workspace::playerSave(workspace, player)) throwErrorText("Failed to save player {}", player.name);
    }
    scope.release();
}

TableData buildPlayersTable(Workspace& workspace, const std::vector<std::string>& columns) {
    TableData table;
    workspace::ReadTransaction oneRead(workspace);
    for (PlayerID id : workspace::playerListIds(workspace)) {
        db::PlayerData player;
        if (!workspace::playerGet(workspace, id, player)) throwRuntimeError("Error not handled");
        std::vector<TableCell>& row = table.rows.emplace_back();
        for (const std::string& column : columns) {
            const Optional<PlayerMetadataType> type = playerMetadataTypeFromKey(column);
            if (column == "name") {
                row.emplace_back(player.name);
            } else if (type == PlayerMetadataType::birthDate) {
                row.emplace_back(std::string(player.metadataValue(*type).value_or("")));
            } else if (type == PlayerMetadataType::weight || type == PlayerMetadataType::height ||
                       type == PlayerMetadataType::number) {
                const Optional<std::string_view> text = player.metadataValue(*type);
                row.emplace_back(text ? leadingInteger(*text) : 0.0);
            } else {
                row.emplace_back(std::monostate{});
            }
        }
    }
    return table;
}

}  // namespace entity_list

namespace {

gui::FileSelectorServices selectorServicesOf(Workspace& workspace) {
    gui::FileSelectorServices services;
    if (const Settings* settings = workspace.host().programSettings())
        services.nativeFileDialogs = settings->native_file_dialogs;
    return services;
}

}  // namespace

bool EntityList::P::hasImportExportMenus() const {
    return params.allowImportExport && !params.disableMenus && params.kind &&
           entity_list::kindHasTransfers(*params.kind);
}

void EntityList::P::openFileSelectorFor(std::vector<std::string> filters,
                                        Func<void(const std::vector<std::string>&)> onChosen) {
    Shared<gui::Widget> anchor = host.lock();
    if (!anchor) return;
    gui::FileSelectorParams selector;
    selector.title = gui::translatedText(*anchor, "IMPORT");
    selector.filters = std::move(filters);
    fileSelector.reset();
    fileSelector = gui::openFileSelector(
        selectorServicesOf(*workspace), *anchor, std::move(selector),
        [this, onChosen = std::move(onChosen)](std::vector<std::string> paths) mutable {
            // The selector is on the stack of this call: it goes on a later turn.
            workspace->taskRunner()->impl().eventQueue.post(watcher, [this] { fileSelector.reset(); });
            if (!paths.empty()) onChosen(paths);
        });
}

void EntityList::P::importLegacyFile() {
    if (!params.kind) return;
    openFileSelectorFor({"Legacy ZEM File", "*.zem"}, [this](const std::vector<std::string>& paths) {
        importLegacyPath(paths.front());
    });
}

void EntityList::P::importLegacyPath(const std::string& path) {
    if (!params.kind) return;
    try {
        std::unique_ptr<ojson::Object> document = loadMsgPackFile(path);
        entity_list::importLegacyDocument(*workspace, *params.kind, *document);
    } catch (const std::exception& error) {
        log::write(log::Warn, "Import of {} failed: {}", path, error.what());
        if (params.parent) gui::notify(*params.parent, gui::NotificationTitle::ERROR, error.what());
        return;
    }
    refresh();
}

void EntityList::P::importExportFile(exporter3::FileFormat format) {
    if (!params.kind) return;
    std::vector<std::string> filters;
    std::string extension;
    exporter3::fileTypeFilter(format, filters, extension);
    openFileSelectorFor(std::move(filters), [this](const std::vector<std::string>& paths) { onImportFileChosen(paths); });
}

void EntityList::P::exportToFile(exporter3::FileFormat format) {
    if (!params.kind || !params.itemProvider) return;
    // Everything the list holds for its kind: neither the selection nor the search text limits it.
    openExportCard(params.itemProvider(*workspace), format, false);
}

void EntityList::P::exportToWorkspace() {
    if (!params.kind || !params.itemProvider) return;
    openExportCard(params.itemProvider(*workspace), {}, true);
}

void EntityList::P::importPlayersCsv() {
    if (params.kind != exporter3::EntityKind::Player) return;
    Shared<gui::Widget> anchor = host.lock();
    gui::Widget* top = anchor ? anchor->getTopWidget() : nullptr;
    if (!top) return;
    CsvImportParams csv;
    csv.program = selectorServicesOf(*workspace);
    csv.parent = top->shared_from_this();
    csv.fields = entity_list::playerCsvFields();
    csv.onImport = [this, alive = watcher.makeWatcher()](TableData& table) {
        if (alive->isValid()) importPlayerRows(table);
    };
    CsvImporter::open(csvImporter, std::move(csv));
}

void EntityList::P::importPlayerRows(const TableData& table) {
    try {
        entity_list::importPlayersTable(*workspace, table);
    } catch (const std::exception& error) {
        log::write(log::Warn, "Players import failed: {}", error.what());
        if (params.parent) gui::notify(*params.parent, gui::NotificationTitle::ERROR, error.what());
    }
    refresh();
}

void EntityList::P::exportPlayersTable(TableExportFormat format) {
    if (params.kind != exporter3::EntityKind::Player) return;
    Shared<gui::Widget> anchor = host.lock();
    gui::Widget* top = anchor ? anchor->getTopWidget() : nullptr;
    if (!top) return;
    TableExportParams table;
    table.parent = top;
    table.fileName = "players";
    table.format = format;
    table.listColumns = [] {
        std::vector<TableExportColumn> columns;
        for (const std::string& name : entity_list::playerTableColumns()) columns.push_back({name, true});
        return columns;
    };
    table.getData = [ws = workspace](const std::vector<std::string>& columns) {
        return entity_list::buildPlayersTable(*ws, columns);
    };
    TableExporter::open(tableExporter, std::move(table));
}
