// The CSV converters: what the writer produces for the cases that matter, what the reader makes of
// the files it meets (its separator choice, quoting, line ends, encodings and limits), and the
// program reading back its own export.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/table_exchange/csv_table.h"
#include "cards/table_exchange/table_exchange_test_support.h"

namespace {

using table_exchange_test::EmptyCell;
using table_exchange_test::Rows;
using table_exchange_test::textRows;

std::string csvText(const TableData& table, const TableExportStyle& style = {}) {
    const std::vector<u8> bytes = writeCsvTable(table, style);
    return std::string(bytes.begin(), bytes.end());
}

TableCell text(std::string value) { return TableCell{std::move(value)}; }
TableCell number(double value) { return TableCell{value}; }

TEST(CsvTableWriter, WritesQuotedTextsBareNumbersAndEmptyCells) {
    struct Case {
        const char* name;
        TableData table;
        TableExportStyle style;
        std::string expected;
    };
    TableExportStyle corner;
    corner.emptyCorner = true;
    const Case cases[] = {
        {"the three-line example",
         {{"a", "b"}, {{text("x\"y"), number(2.5)}, {EmptyCell, number(3)}}},
         {},
         "\"a\",\"b\"\n\"x_y\",2.5\n,3\n"},
        {"an empty table is an empty file", {}, {}, ""},
        {"a header-only table with an empty corner",
         {{"Player", "Goals", "Assists"}, {}},
         corner,
         "\"\",\"Goals\",\"Assists\"\n"},
        {"the corner is the header's only",
         {{"a", "b"}, {{text("x"), text("y")}}},
         corner,
         "\"\",\"b\"\n\"x\",\"y\"\n"},
        {"shortest numbers",
         {{}, {{number(3), number(0.1), number(1.5), number(2.5), number(-0.25)}}},
         {},
         "3,0.1,1.5,2.5,-0.25\n"},
        {"a row of two empty cells is one comma", {{}, {{EmptyCell, EmptyCell}}}, {}, ",\n"},
        {"a row without cells writes no line", {{"a"}, {{}, {text("x")}}}, {}, "\"a\"\n\"x\"\n"},
        {"commas and line breaks stay inside the quotes",
         {{"n"}, {{text("Smith, John\nJr.")}}},
         {},
         "\"n\"\n\"Smith, John\nJr.\"\n"},
        {"an empty text is two quotes", {{"a", "b"}, {{text(""), number(1)}}}, {}, "\"a\",\"b\"\n\"\",1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvText(c.table, c.style), c.expected);
    }
}

TEST(CsvTableReader, ReadsTheFilesItMeets) {
    const std::string longLine1000 = std::string(999, 'x') + ",";
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<std::string> header;
        Rows rows;
    };
    const Case cases[] = {
        {"semicolons win when they give more fields", "a;b;c\n1;2;3\n", true, {"a", "b", "c"}, {{"1", "2", "3"}}},
        {"a tie chooses the comma", "a,b;c\nx,y;z\n", true, {"a", "b;c"}, {{"x", "y;z"}}},
        {"a trailing separator adds no column", "a,b,\n1,2,\n", true, {"a", "b"}, {{"1", "2"}}},
        {"long rows are cut to the header, short ones kept short",
         "a,b\n1\n1,2,3\n",
         true,
         {"a", "b"},
         {{"1"}, {"1", "2"}}},
        {"quotes around a field go", "\"x\",\"\",x\"\n1,2,3\n", true, {"x", "", "x"}, {{"1", "2", "3"}}},
        {"a quoted field keeps its separators and doubled quotes",
         "name,quote\n\"Smith, John\",\"say \"\"hi\"\"\"\n",
         true,
         {"name", "quote"},
         {{"Smith, John", "say \"hi\""}}},
        {"a quoted field keeps its line breaks",
         "\"two\nlines\",b\r\n\"c\r\nd\",e\n",
         true,
         {"two\nlines", "b"},
         {{"c\r\nd", "e"}}},
        {"quoted separators do not count for the choice", "\"a;b;c\",d\n1,2\n", true, {"a;b;c", "d"}, {{"1", "2"}}},
        {"CRLF line ends leave no carriage return",
         "a,b\r\n1,2\r\n3,4\r\n",
         true,
         {"a", "b"},
         {{"1", "2"}, {"3", "4"}}},
        {"a lone CR ends a line too", "a,b\r1,2\r", true, {"a", "b"}, {{"1", "2"}}},
        {"the last line needs no line break", "a,b\n1,2", true, {"a", "b"}, {{"1", "2"}}},
        {"an empty line is a row without cells", "a,b\n\n1,2\n", true, {"a", "b"}, {{}, {"1", "2"}}},
        {"an empty header line gives rows without cells", "\nx,y\nz\n", true, {}, {{}, {}}},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBFname,team\nL\xC3\xB3pez,FC\n",
         true,
         {"name", "team"},
         {{"L\xC3\xB3pez", "FC"}}},
        {"UTF-16 LE with its mark",
         std::string("\xFF\xFE"
                     "a\0,\0\xE9\0\n\0"
                     "1\0,\0"
                     "2\0",
                     16),
         true,
         {"a", "\xC3\xA9"},
         {{"1", "2"}}},
        {"four bytes are refused", "a,b\n", false, {}, {}},
        {"a line of 1000 bytes is read", "a,b\n" + longLine1000 + "\n", true, {"a", "b"}, {{std::string(999, 'x')}}},
        {"a third line of 1001 bytes ends the read",
         "a,b\n1,2\n" + std::string(1001, 'y') + "\n3,4\n",
         false,
         {"a", "b"},
         {{"1", "2"}}},
        {"a header line of 1001 bytes reads nothing", std::string(1001, 'h') + "\n1,2\n", false, {}, {}},
        {"a quoted line break counts toward the line",
         "a,b\n\"" + std::string(600, 'p') + "\n" + std::string(600, 'q') + "\",1\n",
         false,
         {"a", "b"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableData table;
        table.header = {"left", "over"};
        table.rows = {{TableCell{std::string("stale")}}};
        EXPECT_EQ(readCsvTable(c.bytes.data(), c.bytes.size(), table), c.ok);
        EXPECT_EQ(table.header, c.header);
        EXPECT_EQ(textRows(table), c.rows);
    }
}

TEST(CsvTableReader, ReadsBackWhatTheWriterWrote) {
    TableData table;
    table.header = {"Name", "Team, city", "Notes"};
    table.rows = {
        {text("Smith, John"), text("Górnik, Zabrze"), text("two\nlines")},
        {text("Ødegaard"), text("Arsenal"), text("tab\tand CRLF\r\ninside")},
        {text(""), text("日本代表"), text(";semicolons;")},
    };
    const std::vector<u8> bytes = writeCsvTable(table, {});
    TableData read;
    ASSERT_TRUE(readCsvTable(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.header, table.header);
    EXPECT_EQ(textRows(read), (Rows{{"Smith, John", "Górnik, Zabrze", "two\nlines"},
                                    {"Ødegaard", "Arsenal", "tab\tand CRLF\r\ninside"},
                                    {"", "日本代表", ";semicolons;"}}));
}

}  // namespace
