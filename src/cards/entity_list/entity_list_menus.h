#pragma once
// The entries of an entity list's menus as data: the item menu of a right click (edit, report
// copy and pictures, exports, remove), the toolbar's import and export menus (one group per
// transfer the list can do), and the question text of a tag still used by taggings.

#include <string>
#include <string_view>
#include <vector>

#include "program/entity_kind.h"
#include "util/types.h"

namespace gui {
class ContextMenu;
}

namespace entity_list {

struct MenuEntry {
    u32 id = 0;
    std::string_view text;
    std::string_view icon;
    std::string_view color;
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

namespace item_menu {
inline constexpr u32 Remove = 1;
inline constexpr u32 Edit = 2;
inline constexpr u32 ExportBinary = 3;
inline constexpr u32 ExportJson = 4;
inline constexpr u32 ExportToWorkspace = 5;
inline constexpr u32 DuplicateReport = 6;
inline constexpr u32 ReportToImage = 7;
inline constexpr u32 ReportToPdf = 8;
}  // namespace item_menu

// Kinds whose rows open in the entity edit card.
bool kindIsEditable(exporter3::EntityKind kind);

// The item menu for the kinds of the chosen ids, in menu order.
std::vector<MenuEntry> itemMenuEntries(const std::vector<exporter3::EntityKind>& kinds);

// Which transfers a list can do, by the actions that run them.
struct TransferAbilities {
    bool importLegacyFile = false;
    bool importExportFile = false;
    bool exportToFile = false;
    bool exportToWorkspace = false;
    bool importPlayersCsv = false;
    bool exportPlayersTable = false;
};

// Kinds whose lists offer the IMPORT and EXPORT menus.
bool kindHasTransfers(exporter3::EntityKind kind);
// Everything for those kinds, the players' tables only for players; nothing for the others.
TransferAbilities transferAbilitiesOf(exporter3::EntityKind kind);

namespace import_menu {
inline constexpr u32 Binary = 1;
inline constexpr u32 Json = 2;
inline constexpr u32 PlayersCsv = 3;
inline constexpr u32 Legacy = 4;
}  // namespace import_menu

namespace export_menu {
inline constexpr u32 Binary = 1;
inline constexpr u32 Json = 2;
inline constexpr u32 ToWorkspace = 3;
inline constexpr u32 PlayersCsv = 4;
inline constexpr u32 PlayersXlsx = 5;
}  // namespace export_menu

std::vector<MenuEntry> exportMenuEntries(const TransferAbilities& can);
std::vector<MenuEntry> importMenuEntries(const TransferAbilities& can);

void addMenuEntries(gui::ContextMenu& menu, const std::vector<MenuEntry>& entries);

// The media names of the taggings that use a tag, for the removal question: at most eleven, each
// but the very last of the list followed by ",\n", then "(...)" when more were left out.
std::string tagUsageText(const std::vector<std::string>& names);

}  // namespace entity_list
