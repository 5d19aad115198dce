#include <fmt/format.h>

#include <iterator>

#include "cards/table_exchange/csv_table.h"

namespace {

void appendCsvText(std::vector<u8>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Spreadsheets and the reader of older versions take no escaped quotes: a quote becomes "_".
void appendQuotedText(std::vector<u8>& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) out.push_back(c == '"' ? static_cast<u8>('_') : static_cast<u8>(c));
    out.push_back('"');
}

}  // namespace

void writeCsvRow(std::vector<u8>& out, std::span<const TableCell> cells, std::size_t rowIndex,
                 const TableExportStyle& style) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TableCell& cell = cells[i];
        if (style.emptyCorner && rowIndex == 0 && i == 0) {
            appendCsvText(out, "\"\"");
        } else if (const std::string* text = std::get_if<std::string>(&cell)) {
            appendQuotedText(out, *text);
        } else if (const double* number = std::get_if<double>(&cell)) {
            // fmt's shortest round-trip form, independent of the locale: 3, 0.1, 2.5.
            fmt::format_to(std::back_inserter(out), "{}", *number);
        }
        out.push_back(i + 1 < cells.size() ? static_cast<u8>(',') : static_cast<u8>('\n'));
    }
}

std::vector<u8> writeCsvTable(const TableData& table, const TableExportStyle& style) {
    std::vector<u8> out;
    std::vector<TableCell> header(table.header.begin(), table.header.end());
    writeCsvRow(out, header, 0, style);
    std::size_t rowIndex = 1;
    for (const std::vector<TableCell>& row : table.rows) writeCsvRow(out, row, rowIndex++, style);
    return out;
}
