// The export window on a headless root, with a fake zenity answering the desktop's save dialog:
// the column and row choice, the table asked for only at the press, the file written whole or
// not at all, and the exporter's end.

#include <signal.h>

#include <filesystem>
#include <optional>

#include "cards/table_exchange/table_exchange_test_support.h"
#include "cards/table_exchange/table_exporter.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/multiselect_list.h"
#include "gui/widgets/window.h"

namespace {

using table_exchange_test::fileText;

class TableExporterTest : public table_exchange_test::WindowFixture {
protected:
    void TearDown() override {
        TableExporter::close(slot);
        if (savedTmpdir) ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
        WindowFixture::TearDown();
    }

    // Columns Name (fixed), Team and Goals; getData answers `rowCount` rows under a header of its
    // own, each cell "<column><row>", and a mark of the press in a last column of the first row.
    TableExportParams params(TableExportFormat format = TableExportFormat::csv) {
        TableExportParams p;
        p.parent = root.get();
        p.format = format;
        p.fileName = "players";
        p.listColumns = [this] { return columns; };
        p.getData = [this](const std::vector<std::string>& names) {
            asked.push_back(names);
            TableData table;
            table.header = {"caller's own header"};
            for (int r = 0; r < rowCount; ++r) {
                std::vector<TableCell>& row = table.rows.emplace_back();
                for (const std::string& name : names) row.emplace_back(name + std::to_string(r));
            }
            if (!table.rows.empty()) table.rows[0].emplace_back(static_cast<double>(asked.size()));
            return table;
        };
        return p;
    }

    void open(TableExportParams p) {
        TableExporter::open(slot, std::move(p));
        settle();
    }

    // The save dialog answers with the path.
    void answerWith(const std::string& path) { fakeZenity("printf '%s\\n' '" + path + "'"); }

    void pressExport() { slot->exportButton()->click(); }

    std::vector<TableExportColumn> columns = {{"Name", false}, {"Team", true}, {"Goals", true}};
    int rowCount = 2;
    std::vector<std::vector<std::string>> asked;
    std::optional<std::string> savedTmpdir;
    uniqptr<TableExporter> slot;
};

TEST_F(TableExporterTest, AFixedColumnIsCheckedAndDisabledAndNoCheckedColumnAsksForNothing) {
    open(params());
    ASSERT_NE(slot, nullptr);
    const std::vector<Shared<gui::CheckBox>> boxes = slot->checkBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(boxes[i]->getState()) << i;
        EXPECT_EQ(boxes[i]->isEnabled(), columns[i].optional) << i;
    }
    EXPECT_EQ(slot->rowSelector(), nullptr) << "no rows offered";
    ASSERT_NE(slot->window(), nullptr);
    EXPECT_TRUE(isAttached(*slot->window()));

    for (const Shared<gui::CheckBox>& box : boxes) box->setState(false);
    answerWith(files / "never.csv");
    pressExport();
    drain();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(slot->hasSaveDialog());
}

TEST_F(TableExporterTest, WritesTheCheckedColumnsUnderTheirNamesThenGoes) {
    open(params());
    slot->checkBoxes()[1]->setState(false);
    const std::string target = files / "players.csv";
    answerWith(target);
    pressExport();
    ASSERT_TRUE(pumpUntil([&] { return slot == nullptr; }));
    EXPECT_EQ(asked, (std::vector<std::vector<std::string>>{{"Name", "Goals"}}));
    EXPECT_EQ(fileText(target), "\"Name\",\"Goals\"\n\"Name0\",\"Goals0\",1\n\"Name1\",\"Goals1\"\n");
    EXPECT_TRUE(notificationTexts().empty());
}

TEST_F(TableExporterTest, AWriteEndsTheExporterOnTheNextFrame) {
    open(params());
    Shared<gui::Window> window = slot->window();
    TableData table;
    table.header = {"a"};
    slot->writeChosenFile(files / "direct.csv", table);
    EXPECT_EQ(fileText(files / "direct.csv"), "\"a\"\n");
    ASSERT_NE(slot, nullptr) << "not inside the dialog's callback";
    EXPECT_TRUE(isAttached(*window));
    tick();
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(isAttached(*window));
}

TEST_F(TableExporterTest, TheRowChoiceKeepsTheSelectedRowsByPosition) {
    rowCount = 3;
    const struct {
        const char* name;
        std::vector<bool> selected;
        std::string expected;
    } cases[] = {
        {"rows 0 and 2; row 3 has no data",
         {true, false, true, true},
         "\"Name\",\"Team\",\"Goals\"\n\"Name0\",\"Team0\",\"Goals0\",1\n\"Name2\",\"Team2\",\"Goals2\"\n"},
        {"no row selected", {false, false, false, false}, "\"Name\",\"Team\",\"Goals\"\n"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        TableExportParams p = params();
        p.listRows = [&c] {
            std::vector<TableExportRow> rows;
            for (std::size_t i = 0; i < c.selected.size(); ++i)
                rows.push_back({"row " + std::to_string(i), c.selected[i]});
            return rows;
        };
        open(std::move(p));
        ASSERT_NE(slot->rowSelector(), nullptr);
        EXPECT_EQ(slot->rowSelector()->getCount(), 4u);
        const std::string target = files / ("rows" + std::to_string(index++) + ".csv");
        answerWith(target);
        pressExport();
        ASSERT_TRUE(pumpUntil([&] { return slot == nullptr; }));
        EXPECT_EQ(fileText(target), c.expected);
    }
}

TEST_F(TableExporterTest, ASecondPressStopsTheFirstDialog) {
    const std::string target = files / "second.csv";
    const std::string pidFile = files / "pid";
    fakeZenity("if [ -e '" + files / "asked" + "' ]; then printf '%s\\n' '" + target + "'; else touch '" +
               files / "asked" + "'; echo $$ > '" + pidFile + ".tmp'; mv '" + pidFile + ".tmp' '" + pidFile +
               "'; exec sleep 30; fi");
    open(params());
    pressExport();
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(pidFile); }));
    const pid_t first = std::stoi(fileText(pidFile));
    pressExport();
    ASSERT_TRUE(pumpUntil([&] { return slot == nullptr; }));
    EXPECT_EQ(::kill(first, 0), -1) << "the first dialog was stopped";
    EXPECT_EQ(asked.size(), 2u);
    // The mark of the second press: only its table was written.
    EXPECT_EQ(fileText(target),
              "\"Name\",\"Team\",\"Goals\"\n\"Name0\",\"Team0\",\"Goals0\",2\n\"Name1\",\"Team1\",\"Goals1\"\n");
}

TEST_F(TableExporterTest, ACancelledDialogKeepsTheWindowAndItsChoices) {
    fakeZenity("touch '" + files / "ran" + "'\nexit 1");
    open(params());
    slot->checkBoxes()[2]->setState(false);
    pressExport();
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(files / "ran"); }));
    // The dialog's worker polls the tool every 50 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(isAttached(*slot->window()));
    EXPECT_FALSE(slot->checkBoxes()[2]->getState());
    EXPECT_TRUE(slot->checkBoxes()[1]->getState());
    EXPECT_TRUE(notificationTexts().empty());
}

TEST_F(TableExporterTest, AnUnwritableTargetShowsTheSaveFailureForBothFormats) {
    // A directory under a regular file cannot be written, not even by root.
    const std::string blocker = files.file("blocker");
    std::size_t shown = 0;
    for (TableExportFormat format : {TableExportFormat::csv, TableExportFormat::xlsx}) {
        const char* extension = format == TableExportFormat::csv ? "csv" : "xlsx";
        SCOPED_TRACE(extension);
        answerWith(blocker + "/players." + extension);
        open(params(format));
        pressExport();
        ASSERT_TRUE(pumpUntil([&] { return notificationTexts().size() > shown; }));
        shown = notificationTexts().size();
        for (const std::string& text : notificationTexts()) EXPECT_EQ(text, "CSV.FAILED_TO_SAVE_FILE");
        drain();
        ASSERT_NE(slot, nullptr) << "the window stays";
        EXPECT_TRUE(isAttached(*slot->window()));
    }
}

TEST_F(TableExporterTest, AWriterFailureLeavesAnEarlierFileAsItWas) {
    const std::string target = files.file("players.xlsx", "earlier export");
    // No working directory for the XLSX library: the writer fails before the target is touched.
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir) savedTmpdir = tmpdir;
    ::setenv("TMPDIR", (files.file("not-a-directory") + "/tmp").c_str(), 1);
    answerWith(target);
    open(params(TableExportFormat::xlsx));
    pressExport();
    ASSERT_TRUE(pumpUntil([&] { return !notificationTexts().empty(); }));
    if (savedTmpdir)
        ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    savedTmpdir.reset();
    EXPECT_TRUE(notificationTexts().front().starts_with("No temporary directory for the XLSX file"))
        << notificationTexts().front();
    EXPECT_EQ(fileText(target), "earlier export");
    drain();
    EXPECT_NE(slot, nullptr);
}

TEST_F(TableExporterTest, OpeningAgainReplacesTheWindowAndAnOldQueuedEndSparesTheNewOne) {
    open(params());
    Shared<gui::Window> first = slot->window();
    slot->requestClose();
    open(params());
    Shared<gui::Window> second = slot->window();
    EXPECT_FALSE(isAttached(*first));
    drain();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->window(), second);
    EXPECT_TRUE(isAttached(*second));

    // The close button ends the exporter too, on a later frame.
    second->closeButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return slot == nullptr; }));
    EXPECT_FALSE(isAttached(*second));
}

TEST_F(TableExporterTest, ALayoutWithoutTheColumnsLeavesNoWindow) {
    resources["layouts/csv_exporter.xml"] = R"(<layout><button id="but_export"/></layout>)";
    const std::size_t children = root->children.size();
    EXPECT_THROW(
        {
            try {
                TableExporter::open(slot, params());
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Cannot fetch element flow_columns");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(root->children.size(), children);
}

}  // namespace
