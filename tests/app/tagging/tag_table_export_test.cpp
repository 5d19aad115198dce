// The tag table: its eleven columns, the values of an event (rounded times and metres, players
// and labels the cache knows, team, comment), the selected-only rows, the requested column order,
// and the CSV and XLSX files the table exporter writes from it (the XLSX file is read back by
// openpyxl in a CTest test of its own: check_tag_table_xlsx.py).

#include <unistd.h>

#include "tagging_transfer_support.h"

#include "cards/entity_list/entity_cache.h"
#include "cards/table_exchange/csv_table.h"
#include "categories/tagging/tag_table_export.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

using namespace categories::tagging;

std::string tagTableCellText(const TableCell& cell) {
    switch (cellKind(cell)) {
        case TableCellKind::text: return "'" + std::get<std::string>(cell) + "'";
        case TableCellKind::number: return fmt::format("{:.17g}", std::get<double>(cell));
        default: return "-";
    }
}

std::vector<std::string> tagTableRowTexts(const std::vector<TableCell>& row) {
    std::vector<std::string> texts;
    for (const TableCell& cell : row) texts.push_back(tagTableCellText(cell));
    return texts;
}

class TagTableTest : public taggingtest::TaggingTransferProgram {
protected:
    void SetUp() override {
        TaggingTransferProgram::SetUp();
        if (HasFatalFailure()) return;
        openEditor();
        if (HasFatalFailure()) return;
        db::TagData shot;
        shot.name = "Shot";
        ASSERT_TRUE(workspace::tagSave(ws(), shot));
        db::PlayerData a, b;
        a.name = "A";
        b.name = "B";
        ASSERT_TRUE(workspace::playerSave(ws(), a));
        ASSERT_TRUE(workspace::playerSave(ws(), b));
        db::LabelData foot, weak;
        foot.name = "Foot";
        weak.name = "Weak";
        ASSERT_TRUE(workspace::labelSave(ws(), foot));
        ASSERT_TRUE(workspace::labelSave(ws(), weak));
        db::TeamData reds;
        reds.name = "Reds";
        ASSERT_TRUE(workspace::teamSave(ws(), reds));

        // Stored x runs over width / height of the pitch: (0.5 × 105 / 68, 0.5) is the centre.
        tagging_data::TagEntity full;
        full.tag = shot.uuid;
        full.timeStart = 7.125f;
        full.timeEnd = 20.0f;
        full.players = {a.uuid, Uuid::random(), b.uuid};
        full.labels = {{foot.uuid, "left"}, {Uuid::random(), "gone"}, {weak.uuid, ""}};
        full.team = reds.uuid;
        full.commentId = tagging().addComment("Nice one");
        tagging_data::PitchLocation pitch;
        pitch.pos = {0.5f * 105.0f / 68.0f, 0.5f};
        pitch.target = GenericVec::Vec2<float>{0.0f, 1.0f};
        full.location = tagging_data::Location{pitch, {}};
        fullHandle = tagging().addEntity(full);

        tagging_data::TagEntity bare;
        bare.tag = shot.uuid;
        bare.timeStart = 12.35f;
        bare.timeEnd = 13.0f;
        bare.players = {Uuid::random()};
        bare.location = tagging_data::Location{{}, tagging_data::GoalLocation{{0.5f, 0.5f}, false}};
        tagging().addEntity(bare);
        editor()->rebuildTimeline();
    }

    TagTableSource source(bool selectedOnly, std::vector<tagging_data::EntityHandle> selected = {}) {
        return {&tagging(), &editor()->entityCache(), 105.0f, 68.0f, selectedOnly, std::move(selected)};
    }

    tagging_data::EntityHandle fullHandle;
};

TEST_F(TagTableTest, RowsHoldTheEventsValuesInTheRequestedColumns) {
    EXPECT_EQ(tagTableColumnNames(),
              (std::vector<std::string>{"tag_name", "begin", "end", "players", "labels", "team", "comment",
                                        "pos_x_meters", "pos_y_meters", "pos_target_x_meters", "pos_target_y_meters"}));
    for (const TableExportColumn& column : tagTableColumns()) EXPECT_TRUE(column.optional) << column.name;

    const std::vector<std::vector<TableCell>> rows = buildTagTableRows(source(false), tagTableColumnNames());
    ASSERT_EQ(rows.size(), 2u);
    // 712.5 rounds away from zero; the single-precision result arrives widened.
    EXPECT_EQ(tagTableRowTexts(rows[0]),
              (std::vector<std::string>{"'Shot'", "7.130000114440918", "20", "'A, B'", "'Foot: left, Weak'", "'Reds'",
                                        "'Nice one'", "52.5", "34", "0", "68"}));
    EXPECT_EQ(std::get<double>(rows[0][1]), 7.130000114440918);
    // Only unknown players, and only a goal position: empty texts and empty positions.
    EXPECT_EQ(tagTableRowTexts(rows[1]), (std::vector<std::string>{"'Shot'", "12.350000381469727", "13", "''", "''",
                                                                   "''", "''", "-", "-", "-", "-"}));

    // The requested order, an unknown name as an empty text.
    const std::vector<std::vector<TableCell>> two = buildTagTableRows(source(false), {"comment", "tag_name", "nope"});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(tagTableRowTexts(two[0]), (std::vector<std::string>{"'Nice one'", "'Shot'", "''"}));

    // Selected only: nothing selected gives no rows; a selection keeps its events, and a handle
    // whose slot has been reused designates nothing.
    EXPECT_TRUE(buildTagTableRows(source(true), {"tag_name"}).empty());
    EXPECT_EQ(buildTagTableRows(source(true, {fullHandle}), {"begin"}).size(), 1u);
    const tagging_data::EntityHandle handles[] = {fullHandle};
    tagging().removeEntities(handles);
    tagging_data::TagEntity reused;
    reused.timeStart = 7.125f;
    reused.timeEnd = 20.0f;
    tagging().addEntity(reused);
    EXPECT_TRUE(buildTagTableRows(source(true, {fullHandle}), {"begin"}).empty());
}

TEST_F(TagTableTest, TheTableExporterWritesTheTableAsCsvAndXlsx) {
    const std::string csv = files.path() + "/tags.csv";
    const std::string xlsx = files.path() + "/tags.xlsx";
    answerSaveDialogsWith({csv, xlsx});

    // Without a pitch the export asks for one first.
    Shared<visual::Pitch> pitch = editor()->pitchStep().pitch();
    editor()->pitchStep().setPitch(nullptr);
    editor()->exportTable(false, 0);
    EXPECT_NE(editor()->pitchStep().chooser(), nullptr);
    EXPECT_EQ(editor()->transferSlots().tableExporter, nullptr);
    editor()->pitchStep().setPitch(pitch);

    editor()->setInstanceSelected(fullHandle, true);
    editor()->exportTable(false, 0);
    TableExporter* exporter = editor()->transferSlots().tableExporter.get();
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->checkBoxes().size(), 11u);
    exporter->exportClicked();
    ASSERT_TRUE(framesUntil([&] { return std::filesystem::exists(csv); }));
    const std::string text = readText(csv);
    TableData read;
    ASSERT_TRUE(readCsvTable(text.data(), text.size(), read));
    EXPECT_EQ(read.header, tagTableColumnNames());
    ASSERT_EQ(read.rows.size(), 2u);
    // Numbers are written as the shortest decimal of the widened value.
    EXPECT_EQ(tagTableRowTexts(read.rows[0]),
              (std::vector<std::string>{"'Shot'", "'7.130000114440918'", "'20'", "'A, B'", "'Foot: left, Weak'",
                                        "'Reds'", "'Nice one'", "'52.5'", "'34'", "'0'", "'68'"}));

    // Selected only, as XLSX.
    editor()->exportTable(true, 1);
    ASSERT_NE(editor()->transferSlots().tableExporter.get(), nullptr);
    editor()->transferSlots().tableExporter->exportClicked();
    ASSERT_TRUE(framesUntil([&] { return std::filesystem::exists(xlsx); }));
    // For openpyxl (TagTableXlsxReadBack), replaced whole: another run of this test may be
    // writing it at the same time.
    const std::string shown = std::string(test_paths::testOutputDir()) + "/tag_table.xlsx";
    const std::string part = fmt::format("{}.{}.part", shown, ::getpid());
    std::filesystem::copy_file(xlsx, part, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(part, shown);
}

}  // namespace
