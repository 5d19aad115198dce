// The icon table reader: the records it gives and the faults it reports with their line.

#include <gtest/gtest.h>

#include "icon_table.h"

TEST(IconTable, ReadsRecordsWithGridsColoursAndOptions) {
    const auto records = icons::parseIconTable(
        "# comment line\n"
        "\n"
        "icons/x.webp   mdi:F156  64x64  ffffff   # close\n"
        "gui/sheet.webp checkbox_box 40x800 ffc21a80 grid=1x20 pad=0.1\r\n"
        "icons/flags/en.webp flag 48x32 - country=gb");
    ASSERT_TRUE(records) << records.error();
    ASSERT_EQ(records->size(), 3u);
    const icons::IconRecord& glyph = (*records)[0];
    EXPECT_EQ(glyph.name, "icons/x.webp");
    EXPECT_EQ(glyph.source, "mdi:F156");
    EXPECT_EQ(glyph.line, 3);
    EXPECT_EQ(glyph.columns * glyph.rows, 1);
    ASSERT_TRUE(glyph.colour);
    EXPECT_FLOAT_EQ(glyph.colour->a, 1.0f);

    const icons::IconRecord& sheet = (*records)[1];
    EXPECT_EQ(sheet.rows, 20);
    EXPECT_EQ(sheet.frameWidth(), 40);
    EXPECT_EQ(sheet.frameHeight(), 40);
    EXPECT_NEAR(sheet.colour->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(sheet.number("pad", 0.0f), 0.1f);
    EXPECT_FLOAT_EQ(sheet.number("missing", 7.0f), 7.0f);

    EXPECT_FALSE((*records)[2].colour);
    EXPECT_EQ((*records)[2].option("country"), "gb");
}

TEST(IconTable, ReportsTheFirstFaultWithItsLine) {
    struct Case {
        const char* table;
        const char* fault;
    };
    const Case cases[] = {
        {"a.webp disc 8x8 ffffff\na.webp ring 8x8 ffffff", "line 2: \"a.webp\" is listed twice"},
        {"a.webp disc 8x8", "line 1: expected"},
        {"a.png disc 8x8 ffffff", "line 1: the name must be"},
        {"../a.webp disc 8x8 ffffff", "line 1: the name must be"},
        {"a.webp disc 8 ffffff", "line 1: the size must be"},
        {"a.webp disc 0x8 ffffff", "line 1: the size must be"},
        {"a.webp disc 8x9000 ffffff", "line 1: the size must be"},
        {"a.webp disc 8x8 fffff", "line 1: the colour must be"},
        {"a.webp disc 8x8 gggggg", "line 1: the colour must be"},
        {"a.webp disc 8x8 ffffff pad", "line 1: options are key=value"},
        {"a.webp sheet 40x810 ffffff grid=1x20", "line 1: the grid does not divide"},
        {"a.webp sheet 40x800 ffffff grid=1", "line 1: the grid must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const auto records = icons::parseIconTable(c.table);
        ASSERT_FALSE(records);
        EXPECT_TRUE(records.error().starts_with(c.fault)) << records.error();
    }
}
