#!/usr/bin/env python3
"""Reads the tag table that TagTableTest wrote as XLSX back with openpyxl.

Usage: check_tag_table_xlsx.py <file.xlsx>
The table holds the selected event only: the header of eleven names, then one row.
"""
import sys

import openpyxl

HEADER = ["tag_name", "begin", "end", "players", "labels", "team", "comment", "pos_x_meters", "pos_y_meters",
          "pos_target_x_meters", "pos_target_y_meters"]


def main(path):
    sheet = openpyxl.load_workbook(path)["Sheet1"]
    rows = [[cell.value for cell in row] for row in sheet.iter_rows()]
    failures = []
    if rows[0] != HEADER:
        failures.append(f"header {rows[0]}")
    if len(rows) != 2:
        failures.append(f"{len(rows) - 1} data rows")
    else:
        row = rows[1]
        expected_texts = {0: "Shot", 3: "A, B", 4: "Foot: left, Weak", 5: "Reds", 6: "Nice one"}
        for column, text in expected_texts.items():
            if row[column] != text:
                failures.append(f"column {HEADER[column]}: {row[column]!r}")
        expected_numbers = {1: 7.13, 2: 20, 7: 52.5, 8: 34, 9: 0, 10: 68}
        for column, number in expected_numbers.items():
            value = row[column]
            if not isinstance(value, (int, float)) or abs(value - number) > 1e-6:
                failures.append(f"column {HEADER[column]}: {value!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
