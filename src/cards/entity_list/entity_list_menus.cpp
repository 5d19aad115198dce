#include "cards/entity_list/entity_list_menus.h"

#include "gui/menus/context_menu.h"

namespace entity_list {

namespace {

constexpr std::size_t TagUsageNamesShown = 11;

}  // namespace

bool kindIsEditable(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
    case EntityKind::Kit:
    case EntityKind::Label:
    case EntityKind::Match:
    case EntityKind::Player:
    case EntityKind::TagGroup:
    case EntityKind::Tag:
    case EntityKind::Team:
        return true;
    default:
        return false;
    }
}

std::vector<MenuEntry> itemMenuEntries(const std::vector<exporter3::EntityKind>& kinds) {
    std::vector<MenuEntry> entries;
    if (kinds.size() == 1) {
        if (kindIsEditable(kinds[0])) entries.push_back({item_menu::Edit, "EDIT", "icons/cog.webp", {}});
        if (kinds[0] == exporter3::EntityKind::Report) {
            entries.push_back({item_menu::DuplicateReport, "STATISTICS.DUPLICATE_REPORT", "icons/duplicate.webp", {}});
            entries.push_back({item_menu::ReportToImage, "STATISTICS.EXPORT_TO_IMAGE", "icons/image.webp", {}});
            entries.push_back({item_menu::ReportToPdf, "STATISTICS.EXPORT_TO_PDF", "icons/image.webp", {}});
        }
    }
    entries.push_back({item_menu::ExportBinary, "${EXPORT} (.zem3)", "icon.webp", {}});
    entries.push_back({item_menu::ExportJson, "${EXPORT} (.json)", "icons/json.webp", "yellow"});
    entries.push_back({item_menu::ExportToWorkspace, "EXPORT_TO_WORKSPACE", "icons/workspace_save.webp", {}});
    entries.push_back({item_menu::Remove, "REMOVE", "icons/x.webp", "red"});
    return entries;
}

bool kindHasTransfers(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
    case EntityKind::CodingBoard:
    case EntityKind::Comment:
    case EntityKind::Kit:
    case EntityKind::Label:
    case EntityKind::Player:
    case EntityKind::TagGroup:
    case EntityKind::Tag:
    case EntityKind::Team:
    case EntityKind::Shortcut:
        return true;
    default:
        return false;
    }
}

TransferAbilities transferAbilitiesOf(exporter3::EntityKind kind) {
    if (!kindHasTransfers(kind)) return {};
    const bool players = kind == exporter3::EntityKind::Player;
    return {true, true, true, true, players, players};
}

std::vector<MenuEntry> exportMenuEntries(const TransferAbilities& can) {
    std::vector<MenuEntry> entries;
    if (can.exportToFile) {
        entries.push_back({export_menu::Binary, "${EXPORT} (.zem3)", "icon.webp", {}});
        entries.push_back({export_menu::Json, "${EXPORT} (.json)", "icons/json.webp", "yellow"});
    }
    if (can.exportToWorkspace) entries.push_back({export_menu::ToWorkspace, "${EXPORT_TO_WORKSPACE}", "icons/workspace_import.webp", {}});
    if (can.exportPlayersTable) {
        entries.push_back({export_menu::PlayersCsv, "${EXPORT} (.csv)", "icons/sheets.webp", "green"});
        entries.push_back({export_menu::PlayersXlsx, "${EXPORT} (.xlsx)", "icons/sheets.webp", "green"});
    }
    return entries;
}

std::vector<MenuEntry> importMenuEntries(const TransferAbilities& can) {
    std::vector<MenuEntry> entries;
    if (can.importExportFile) {
        entries.push_back({import_menu::Binary, "${IMPORT} (.zem3)", "icon.webp", {}});
        entries.push_back({import_menu::Json, "${IMPORT} (.json)", "icons/json.webp", "yellow"});
    }
    if (can.importPlayersCsv) entries.push_back({import_menu::PlayersCsv, "${IMPORT} (.csv)", "icons/sheets.webp", "green"});
    if (can.importLegacyFile) entries.push_back({import_menu::Legacy, "${IMPORT} (.zem) (Old)", "icons/media_filter_file.webp", {}});
    return entries;
}

void addMenuEntries(gui::ContextMenu& menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) menu.addIconButton(entry.id, entry.text, entry.icon, entry.color);
}

std::string tagUsageText(const std::vector<std::string>& names) {
    std::string text;
    const std::size_t shown = std::min(names.size(), TagUsageNamesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        text += names[i];
        if (i + 1 < names.size()) text += ",\n";
    }
    if (names.size() > TagUsageNamesShown) text += "(...)";
    return text;
}

}  // namespace entity_list
