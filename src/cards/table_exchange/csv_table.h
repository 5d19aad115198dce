#pragma once
// Tables as CSV files. The writer always quotes texts and always separates with commas; the
// reader takes a comma or a semicolon, whichever the header line uses, and reads quoted fields
// the usual way, so the program reads back what it wrote.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cards/table_exchange/table_data.h"
#include "util/types.h"

// The longest line the reader accepts, in bytes without its line break; a longer one ends the read.
inline constexpr std::size_t MaxCsvLineBytes = 1000;

// The whole file: the header as text cells, then every data row, one line each, every line ending
// in a line feed. A text goes between double quotes with each double quote in it turned into an
// underscore; a number is its shortest decimal form; an empty cell is nothing. A row without
// cells writes no line at all. Cannot fail.
std::vector<u8> writeCsvTable(const TableData& table, const TableExportStyle& style);

// Appends one row to the file; rowIndex 0 is the header row (where emptyCorner applies).
void writeCsvRow(std::vector<u8>& out, std::span<const TableCell> cells, std::size_t rowIndex,
                 const TableExportStyle& style);

// Replaces the table by the file's contents: the first line is the header, every later line a
// row of text cells, at most as many as the header has. Bytes are decoded by their byte-order
// mark (UTF-8, UTF-16 little-endian); lines end at LF, CRLF or CR outside quotes. False for
// undecodable bytes (fewer than 5 among them), a text without lines, or a line over
// MaxCsvLineBytes; the table then holds what was read before that line.
bool readCsvTable(const void* data, std::size_t size, TableData& table);
