// The CSV import window on a headless root, with a fake zenity answering the desktop's open
// dialog: the columns matched to the caller's fields, the mapped table handed over, and the ways
// the importer ends.

#include <algorithm>
#include <filesystem>

#include "cards/table_exchange/csv_importer.h"
#include "cards/table_exchange/table_exchange_test_support.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"

namespace {

using table_exchange_test::Rows;
using table_exchange_test::textRows;

class CsvImporterTest : public table_exchange_test::WindowFixture {
protected:
    void TearDown() override {
        CsvImporter::close(slot);
        WindowFixture::TearDown();
    }

    CsvImportParams params() {
        CsvImportParams p;
        p.program.nativeFileDialogs = true;
        p.parent = root;
        p.fields = {"name", "surname", "weight", "height", "birth date", "number"};
        p.onImport = [this](TableData& table) { imported.push_back(table); };
        return p;
    }

    // The open dialog answers with a file holding `content`; the importer is opened and the
    // frames run until its window shows or it has ended.
    void importFile(const std::string& content) {
        const std::string path = files.file("players.csv", content);
        fakeZenity("printf '%s\\n' '" + path + "'");
        CsvImporter::open(slot, params());
        ASSERT_TRUE(pumpUntil([&] { return slot == nullptr || slot->window() != nullptr; }));
        settle();
    }

    std::vector<std::string> columnNames() const {
        std::vector<std::string> names;
        for (const CsvColumnMapping& mapping : slot->mappings()) names.push_back(mapping.columnName);
        return names;
    }
    std::vector<std::string> fieldNames() const {
        std::vector<std::string> names;
        for (const CsvColumnMapping& mapping : slot->mappings()) names.push_back(mapping.fieldName);
        return names;
    }

    void choose(std::size_t column, std::string_view key) {
        slot->mappings()[column].dropdown.lock()->select(key, true, true);
        drain();
    }

    void pressImport() {
        slot->importButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return slot == nullptr; }));
    }

    uniqptr<CsvImporter> slot;
    std::vector<TableData> imported;
};

TEST_F(CsvImporterTest, ExactNamesArePreselectedAndTheChosenFieldsMakeTheTable) {
    importFile("name;Surname;weight;extra;number\nAnna;Nowak;61;x;7\nBen;Ode;80;y;9\nCid\n");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->window(), nullptr);
    EXPECT_TRUE(isAttached(*slot->window()));
    drain();
    EXPECT_FALSE(slot->isChoosingFile()) << "the selector goes once the file is read";
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"name", "Surname", "weight", "extra", "number"}));
    // Letter case counts: "Surname" is not "surname".
    EXPECT_EQ(fieldNames(), (std::vector<std::string>{"name", "", "weight", "", "number"}));
    EXPECT_EQ(slot->mappings()[0].label.lock()->getText(), "name --> ");
    Shared<gui::DropdownList> dropdown = slot->mappings()[1].dropdown.lock();
    EXPECT_EQ(dropdown->getSelectedKey(), CsvImporter::EmptyFieldKey);
    ASSERT_EQ(dropdown->items().size(), 7u);
    EXPECT_EQ(dropdown->items()[0].text, "EMPTY");
    EXPECT_EQ(dropdown->items()[3].key, "weight");

    // "Surname" fills surname, "extra" fills name a second time, "number" is left out.
    choose(1, "surname");
    choose(3, "name");
    choose(4, CsvImporter::EmptyFieldKey);
    EXPECT_EQ(fieldNames(), (std::vector<std::string>{"name", "surname", "weight", "name", ""}));
    pressImport();
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].header, (std::vector<std::string>{"name", "surname", "weight", "name"}));
    EXPECT_EQ(textRows(imported[0]), (Rows{{"Anna", "Nowak", "61", "x"}, {"Ben", "Ode", "80", "y"}, {"Cid"}}));
    EXPECT_TRUE(notificationTexts().empty());
}

TEST_F(CsvImporterTest, AHeaderOnlyFileImportsTheMappedHeaderAndNoRows) {
    importFile("weight,name,shoe\n");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(fieldNames(), (std::vector<std::string>{"weight", "name", ""}));
    pressImport();
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].header, (std::vector<std::string>{"weight", "name"}));
    EXPECT_TRUE(imported[0].rows.empty());
}

TEST_F(CsvImporterTest, FilesThatCannotBeReadEndTheImporterWithTheirMessage) {
    const struct {
        const char* name;
        std::string answer;
        std::vector<std::string> messages;
    } cases[] = {
        {"cancelled", "", {}},
        {"four bytes", files.file("short.csv", "a,b\n"), {"CSV.INVALID_CSV_FILE"}},
        {"a missing file", files / "missing.csv", {"CSV.FAILED_TO_LOAD_FILE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t shown = notificationTexts().size();
        fakeZenity(c.answer.empty() ? std::string("exit 1") : "printf '%s\\n' '" + c.answer + "'");
        CsvImporter::open(slot, params());
        ASSERT_TRUE(pumpUntil([&] { return slot == nullptr; }));
        std::vector<std::string> texts = notificationTexts();
        ASSERT_EQ(texts.size(), shown + c.messages.size());
        for (const std::string& message : c.messages)
            EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end()) << message;
        for (const Shared<gui::Widget>& child : root->children)
            EXPECT_EQ(dynamic_cast<gui::Window*>(child.get()), nullptr) << "no window";
        EXPECT_TRUE(imported.empty());
    }
}

TEST_F(CsvImporterTest, ANewImportClosesTheOldWindow) {
    importFile("name,weight\nAnna,61\n");
    ASSERT_NE(slot, nullptr);
    Shared<gui::Window> old = slot->window();
    // The next dialog stays open: the old window must be gone before it answers.
    fakeZenity("exec sleep 30");
    CsvImporter::open(slot, params());
    EXPECT_FALSE(isAttached(*old));
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isChoosingFile());
    EXPECT_EQ(slot->window(), nullptr);
    CsvImporter::close(slot);
    EXPECT_TRUE(imported.empty());
}

TEST_F(CsvImporterTest, ClosingTheWindowNeverImports) {
    importFile("name,weight\nAnna,61\n");
    ASSERT_NE(slot, nullptr);
    Shared<gui::Window> window = slot->window();
    window->closeButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return slot == nullptr; }));
    EXPECT_FALSE(isAttached(*window));
    EXPECT_TRUE(imported.empty());
}

}  // namespace
