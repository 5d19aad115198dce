// The XLSX writer. XlsxTableFiles writes one workbook per look into build/test-output/xlsx_tables/,
// which CTest then has openpyxl read back (check_xlsx_tables.py: XlsxTablesReadBack.<case>): sheet,
// header, numbers, blanks, fills and column widths. Here: colour packing, the private working
// directory left behind empty, and the failure text.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cards/table_exchange/table_exchange_test_support.h"
#include "cards/table_exchange/xlsx_table.h"
#include "gui/gui_test_support.h"
#include "support/test_paths.h"
#include "util/fs/file.h"

namespace {

using table_exchange_test::EmptyCell;
using table_exchange_test::textCell;

// TMPDIR points into a directory of the test's own while it runs.
class XlsxTableFiles : public gui_test::RootFixture {
protected:
    void SetUp() override {
        resources["gui/color_themes/default.json"] = table_exchange_test::Theme;
        makeRoot();
        root->loadTheme();
        const char* saved = std::getenv("TMPDIR");
        savedTmpdir = saved ? std::optional<std::string>(saved) : std::nullopt;
        ::setenv("TMPDIR", temp.path().c_str(), 1);
    }
    void TearDown() override {
        if (savedTmpdir)
            ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    bool tempIsEmpty() const { return std::filesystem::is_empty(temp.path()); }

    gui_test::TempTree temp;
    std::optional<std::string> savedTmpdir;
};

// The players table the read-back checks know: a text with a comma, numbers, an empty cell and an
// empty text.
TableData playersTable() {
    TableData table;
    table.header = {"Name", "Goals", "Note"};
    table.rows = {
        {textCell("Smith, John"), TableCell{3.0}, EmptyCell},
        {textCell("\xC5\x81ukasz"), TableCell{0.5}, textCell("")},
    };
    return table;
}

TEST_F(XlsxTableFiles, WritesTheWorkbooksThatOpenpyxlReadsBack) {
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "xlsx_tables";
    std::filesystem::create_directories(dir);

    TableExportStyle headerColor;
    headerColor.headerColor = Vec3f{1.0f, 0.5f, 0.0f};
    TableExportStyle corner;
    corner.emptyCorner = true;
    TableExportStyle firstColumn;
    firstColumn.firstColumnAsHeader = true;
    TableData headerOnly;
    headerOnly.header = {"Name", "Goals"};
    const struct {
        const char* name;
        TableData table;
        TableExportStyle style;
    } cases[] = {
        {"plain", playersTable(), {}},
        {"header_color", playersTable(), headerColor},
        {"empty_corner", playersTable(), corner},
        {"first_column_as_header", playersTable(), firstColumn},
        {"header_only", headerOnly, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<u8> bytes = writeXlsxTable(c.table, c.style, *root);
        ASSERT_GT(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "PK") << "a ZIP container";
        const std::string path = (dir / (std::string(c.name) + ".xlsx")).string();
        ASSERT_TRUE(writeFile(path, bytes.data(), bytes.size())) << path;
        EXPECT_TRUE(tempIsEmpty()) << "the private working directory is removed";
    }
}

TEST_F(XlsxTableFiles, AFailedWorkbookRaisesItsErrorCode) {
    // A path under a regular file cannot be created, not even by root.
    const std::string blocker = temp.file("blocker");
    EXPECT_THROW(
        {
            try {
                writeXlsxTableFile(playersTable(), {}, {}, blocker + "/table.xlsx", "");
            } catch (const std::runtime_error& error) {
                EXPECT_TRUE(std::string(error.what()).starts_with("XLS error code ")) << error.what();
                EXPECT_NE(std::string(error.what()), "XLS error code 0");
                throw;
            }
        },
        std::runtime_error);
    std::filesystem::remove(blocker);
    EXPECT_TRUE(tempIsEmpty());
}

TEST(XlsxTableColours, PacksTruncatedChannels) {
    EXPECT_EQ(packXlsxColour(1.0f, 0.5f, 0.0f), 0xFF7F00u);
    EXPECT_EQ(packXlsxColour(0.2f, 0.4f, 0.6f), 0x336699u);
    // Out of range: the low 8 bits of the value truncated toward zero (382 -> 0x7E, -1 -> 0xFF).
    EXPECT_EQ(packXlsxColour(1.5f, -0.004f, 0.0f), 0x7EFF00u);
}

}  // namespace
