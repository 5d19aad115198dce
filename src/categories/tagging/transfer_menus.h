#pragma once
// The rows of the tagging editor's IMPORT and EXPORT menus as tables (kind, id, label pattern,
// section icon and tint), the builder that turns a table into context-menu rows, and what each
// entry id asks for. The editor builds a menu at every opening, so labels follow the language.

#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"

namespace gui {
class ContextMenu;
class Root;
}  // namespace gui

namespace categories::tagging {

// The id of header rows: disabled, and no action answers to it.
inline constexpr u32 MenuHeaderId = 2000;

enum class TransferMenuRowKind : u32 { header = 0, separatedHeader = 1, action = 2 };

struct TransferMenuRow {
    TransferMenuRowKind kind = TransferMenuRowKind::action;
    u32 id = MenuHeaderId;
    // Headers: the literal title. Actions: a pattern whose "{}" take the translated keys.
    std::string_view label;
    std::string_view icon;
    // A theme colour name; empty for headers.
    std::string_view tint;
};

const std::vector<TransferMenuRow>& importMenuRows();
const std::vector<TransferMenuRow>& exportMenuRows();

// A separator row first when asked, then a disabled header row (id 2000, no icon, white tint).
void addMenuHeader(gui::ContextMenu& menu, std::string_view text, bool separatorFirst);
void addMenuSection(gui::ContextMenu& menu, std::string_view text);

// Adds the table's rows; each action label is the pattern formatted with the arguments, in
// order ("{}" placeholders; a pattern with fewer takes only the first ones).
void addTransferMenuRows(gui::ContextMenu& menu, gui::Root* root, const std::vector<TransferMenuRow>& rows,
                         const std::vector<std::string>& arguments);

// What an import entry asks for.
enum class ImportMenuAction : u32 { none = 0, oldTaggingFile = 1, taggingFile = 2, xml = 3 };
struct ImportMenuChoice {
    ImportMenuAction action = ImportMenuAction::none;
    // The XML reader: type and variant of the import parameters.
    i32 type = 0;
    Optional<i32> variant;

    friend bool operator==(const ImportMenuChoice&, const ImportMenuChoice&) = default;
};
ImportMenuChoice importMenuChoice(u32 id);

// What an export entry asks for.
enum class ExportMenuAction : u32 { none = 0, taggingFile = 1, xml = 2, table = 3 };
struct ExportMenuChoice {
    ExportMenuAction action = ExportMenuAction::none;
    // Tagging files: 0 JSON text, 1 binary ".zem3". Tables: 0 CSV, 1 XLSX.
    i32 format = 0;
    bool selectedOnly = false;

    friend bool operator==(const ExportMenuChoice&, const ExportMenuChoice&) = default;
};
ExportMenuChoice exportMenuChoice(u32 id);

}  // namespace categories::tagging
