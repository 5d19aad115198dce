#pragma once
// Tables as XLSX workbooks: one sheet, "Sheet1", the header in row 1 and one row per data row,
// in two formats made of the theme's colours (a header fill and a body fill and text colour),
// centred, with thin borders.

#include <string>
#include <vector>

#include "cards/table_exchange/table_data.h"
#include "util/types.h"

namespace gui {
class Root;
}

// The library's colour form 0xRRGGBB of r, g, b in 0..1: each times 255, truncated toward zero,
// its low 8 bits kept.
u32 packXlsxColour(float r, float g, float b);

// The three fills and text colours of a workbook, packed.
struct XlsxTableColours {
    u32 headerFill = 0;
    u32 bodyFill = 0;
    u32 bodyText = 0;
};

// headerColor when the style has one, else the root's "accent"; "background_light" and "light".
XlsxTableColours xlsxTableColours(const TableExportStyle& style, const gui::Root& root);

// The whole workbook, with the root's theme colours. The library writes files only: the workbook
// is made in a private temporary directory that is removed again on every path. Raises "XLS error
// code {}" when the library fails to finish the workbook.
std::vector<u8> writeXlsxTable(const TableData& table, const TableExportStyle& style, const gui::Root& root);

// Writes the workbook to `path`, the library's working files going to `workDirectory` (empty: the
// system's). Raises "XLS error code {}" as writeXlsxTable does.
void writeXlsxTableFile(const TableData& table, const TableExportStyle& style, const XlsxTableColours& colours,
                        const std::string& path, const std::string& workDirectory);
