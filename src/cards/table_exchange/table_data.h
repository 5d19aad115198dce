#pragma once
// TableData: one table as it passes between a screen and the CSV and XLSX converters (an export
// of the tag table, the players list or a chart, a CSV file read for an import), with the look a
// screen asks of the written file.

#include <string>
#include <variant>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

// A cell by kind: index 0 a UTF-8 text, 1 a number, 2 empty. The writers switch on the index.
using TableCell = std::variant<std::string, double, std::monostate>;

enum class TableCellKind : u32 { text = 0, number = 1, empty = 2 };

inline TableCellKind cellKind(const TableCell& cell) { return static_cast<TableCellKind>(cell.index()); }

struct TableData {
    // Column titles in column order.
    std::vector<std::string> header;
    // Data rows in order, each in column order. The writers write the cells a row has, neither
    // padded nor cut to the header.
    std::vector<std::vector<TableCell>> rows;
};

struct TableExportStyle {
    // The first cell of the header row is written empty.
    bool emptyCorner = false;
    // XLSX only: the first cell of every data row takes the header's format.
    bool firstColumnAsHeader = false;
    // XLSX only: the header's fill (r, g, b in 0..1); the theme colour "accent" when absent.
    Optional<Vec3f> headerColor;
};
