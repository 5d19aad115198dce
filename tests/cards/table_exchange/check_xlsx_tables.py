#!/usr/bin/env python3
"""Reads one workbook of XlsxTableFiles back with openpyxl and checks what the program wrote.

Usage: check_xlsx_tables.py <case> <file.xlsx>
The colours are those of the test theme (table_exchange_test_support.h).
"""
import sys

import openpyxl
import openpyxl.utils

ACCENT = "4AA3FF"
BACKGROUND_LIGHT = "50545C"
LIGHT = "DCDCDC"
ORANGE = "FF7F00"

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def fill_of(cell):
    fill = cell.fill
    if fill is None or fill.fill_type != "solid" or fill.fgColor is None or fill.fgColor.rgb is None:
        return None
    return str(fill.fgColor.rgb)[-6:].upper()


def font_colour_of(cell):
    colour = cell.font.color if cell.font is not None else None
    if colour is None or colour.rgb is None or not isinstance(colour.rgb, str):
        return None
    return colour.rgb[-6:].upper()


def exists(sheet, row, column):
    return (row, column) in sheet._cells


def check(case, path):
    book = openpyxl.load_workbook(path)
    expect(book.sheetnames == ["Sheet1"], f"sheets {book.sheetnames}")
    sheet = book["Sheet1"]
    header_fill = ORANGE if case == "header_color" else ACCENT

    header = ["Name", "Goals", "Note"] if case != "header_only" else ["Name", "Goals"]
    for column, title in enumerate(header, start=1):
        if case == "empty_corner" and column == 1:
            expect(not exists(sheet, 1, 1), "A1 exists with an empty corner")
            continue
        cell = sheet.cell(row=1, column=column)
        expect(cell.value == title and cell.data_type == "s", f"header {column}: {cell.value!r}")
        expect(fill_of(cell) == header_fill, f"header {column} fill {fill_of(cell)}")
        expect(cell.alignment.horizontal == "center", f"header {column} alignment")
        expect(cell.border.left.style == "thin" and cell.border.bottom.style == "thin", f"header {column} border")

    # One <col> element may cover a range of columns (min..max).
    widths = {}
    for dim in sheet.column_dimensions.values():
        if dim.customWidth:
            for column in range(dim.min, dim.max + 1):
                widths[openpyxl.utils.get_column_letter(column)] = dim.width
    if case == "header_only":
        expect(sheet.max_row == 1, f"rows {sheet.max_row}")
        expect(not widths, f"column widths {widths}")
        return

    expect(sorted(widths) == ["A", "B", "C"], f"column widths {widths}")
    # 100 pixels in the spreadsheet's character units.
    expect(all(abs(width - 14.29) < 0.01 for width in widths.values()), f"column widths {widths}")
    expected = [["Smith, John", 3, None], ["\u0141ukasz", 0.5, None]]
    for r, values in enumerate(expected, start=2):
        for c, value in enumerate(values, start=1):
            cell = sheet.cell(row=r, column=c)
            where = f"{cell.coordinate}"
            expect(exists(sheet, r, c), f"{where} missing")
            expect(cell.value == value, f"{where} value {cell.value!r}")
            if isinstance(value, (int, float)):
                expect(cell.data_type == "n", f"{where} is not a number")
            first_as_header = case == "first_column_as_header" and c == 1
            expect(fill_of(cell) == (header_fill if first_as_header else BACKGROUND_LIGHT),
                   f"{where} fill {fill_of(cell)}")
            if not first_as_header:
                expect(font_colour_of(cell) == LIGHT, f"{where} text colour {font_colour_of(cell)}")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    case, path = sys.argv[1], sys.argv[2]
    check(case, path)
    for failure in failures:
        print(f"{case}: {failure}")
    if not failures:
        print(f"{case}: {path} reads back as written")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
