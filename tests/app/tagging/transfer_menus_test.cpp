// The tagging editor's IMPORT and EXPORT menus: their rows (ids, labels, icons, tints,
// separators, disabled headers), what each id starts, one menu replacing the other, and labels
// that follow the language at the next opening.

#include "tagging_transfer_support.h"

#include "categories/tagging/transfer_menus.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/text.h"

namespace {

using namespace categories::tagging;

// One menu row as a line: "-" for a separator, else id, label and "off" for a disabled row.
// (Icons need textures, which a headless run has not: the tables below give them, the menu
// picture shows them.)
std::string menuRowLine(const gui::ContextMenu::Entry& entry) {
    if (entry.separator) return "-";
    gui::Button& button = *entry.button;
    std::string line = fmt::format("{} {}", entry.id, button.label().getText());
    if (!button.isEnabled()) line += " off";
    return line;
}

class TransferMenuTest : public taggingtest::TaggingTransferProgram {
protected:
    gui::ContextMenu* openMenu() {
        Shared<gui::Widget> menu = editor()->transferSlots().contextMenu.lock();
        return menu ? dynamic_cast<gui::ContextMenu*>(menu.get()) : nullptr;
    }
    std::vector<std::string> lines(gui::ContextMenu& menu) {
        std::vector<std::string> out;
        for (const gui::ContextMenu::Entry& entry : menu.entries()) out.push_back(menuRowLine(entry));
        return out;
    }
    // "id icon tint" of each action row, "id" of each header.
    static std::vector<std::string> looks(const std::vector<TransferMenuRow>& rows) {
        std::vector<std::string> out;
        for (const TransferMenuRow& row : rows)
            out.push_back(row.icon.empty() ? fmt::format("{}", row.id)
                                           : fmt::format("{} {} {}", row.id, row.icon, row.tint));
        return out;
    }
    void click(gui::ContextMenu& menu, u32 id) {
        for (const gui::ContextMenu::Entry& entry : menu.entries())
            if (entry.button && entry.id == id) {
                entry.button->click();
                break;
            }
        frames(2);
    }
};

TEST_F(TransferMenuTest, MenusAreTheirRowTablesAndEachIdStartsItsAction) {
    openEditor();
    editor()->openImportMenu();
    frames(1);
    gui::ContextMenu* import = openMenu();
    ASSERT_NE(import, nullptr);
    const std::vector<std::string> importRows{
        "2000 Orvanta ZEM3/JSON off",
        "2 Import (.zem3, .json)",
        "2000 Orvanta zemtagging off",
        "1 Import (.zemtagging - Old format)",
        "-",
        "2000 XML off",
        "11 Import (Angles XML)",
        "3 Import (Orvanta XML)",
        "9 Import (Metrica XML)",
        "10 Import (Nacsport XML)",
        "7 Import (Playmaker XML)",
        "8 Import (SICS XML)",
        "5 Import (Sportscode XML)",
        "12 Import (Stats Perform XML)",
        "4 Import (Statsbomb XML)",
        "13 Import (Ubitrack XML)",
        "6 Import (WyScout XML)",
    };
    EXPECT_EQ(lines(*import), importRows);
    const std::vector<std::string> importLooks{"2000",
                                               "2 splash/logo.webp yellow",
                                               "2000",
                                               "1 splash/logo.webp yellow",
                                               "2000",
                                               "11 icons/xml.webp aqua",
                                               "3 icons/xml.webp aqua",
                                               "9 icons/xml.webp aqua",
                                               "10 icons/xml.webp aqua",
                                               "7 icons/xml.webp aqua",
                                               "8 icons/xml.webp aqua",
                                               "5 icons/xml.webp aqua",
                                               "12 icons/xml.webp aqua",
                                               "4 icons/xml.webp aqua",
                                               "13 icons/xml.webp aqua",
                                               "6 icons/xml.webp aqua"};
    EXPECT_EQ(looks(importMenuRows()), importLooks);

    // Opening the export menu takes the import menu out of the tree.
    Weak<gui::Widget> first = import->weak_from_this();
    editor()->openExportMenu();
    frames(2);
    EXPECT_EQ(first.lock(), nullptr);
    gui::ContextMenu* exportMenu = openMenu();
    ASSERT_NE(exportMenu, nullptr);
    const std::vector<std::string> exportRows{
        "2000 ZEM3 off",         "1 Export (.zem3)",  "2 Export (.zem3) (Selected only)",  "-",
        "2000 Orvanta XML off",  "6 Export (.xml)",   "7 Export (.xml) (Selected only)",   "-",
        "2000 Orvanta JSON off", "3 Export (.json)",  "4 Export (.json) (Selected only)",  "-",
        "2000 CSV off",          "8 Export (.csv)",   "9 Export (.csv) (Selected only)",   "-",
        "2000 XLSX off",         "10 Export (.xlsx)", "11 Export (.xlsx) (Selected only)",
    };
    EXPECT_EQ(lines(*exportMenu), exportRows);
    const std::vector<std::string> exportLooks{"2000", "1 splash/logo.webp yellow",  "2 splash/logo.webp yellow",
                                               "2000", "6 icons/xml.webp aqua",      "7 icons/xml.webp aqua",
                                               "2000", "3 icons/json.webp green",    "4 icons/json.webp green",
                                               "2000", "8 icons/sheets.webp green",  "9 icons/sheets.webp green",
                                               "2000", "10 icons/sheets.webp green", "11 icons/sheets.webp green"};
    EXPECT_EQ(looks(exportMenuRows()), exportLooks);

    // What the ids start: the XML kinds with their reader, the tagging files, nothing for the
    // headers and for the unused export id 5.
    const struct {
        u32 id;
        ImportMenuChoice choice;
    } imports[] = {
        {1, {ImportMenuAction::oldTaggingFile, 0, {}}},
        {2, {ImportMenuAction::taggingFile, 0, {}}},
        {3, {ImportMenuAction::xml, 0, 0}},
        {4, {ImportMenuAction::xml, 0, 1}},
        {5, {ImportMenuAction::xml, 0, 2}},
        {6, {ImportMenuAction::xml, 0, 3}},
        {7, {ImportMenuAction::xml, 0, 4}},
        {8, {ImportMenuAction::xml, 1, {}}},
        {9, {ImportMenuAction::xml, 0, 5}},
        {10, {ImportMenuAction::xml, 0, 6}},
        {11, {ImportMenuAction::xml, 0, 8}},
        {12, {ImportMenuAction::xml, 0, 7}},
        {13, {ImportMenuAction::xml, 2, {}}},
        {MenuHeaderId, {}},
        {0, {}},
    };
    for (const auto& c : imports) EXPECT_EQ(importMenuChoice(c.id), c.choice) << c.id;
    const struct {
        u32 id;
        ExportMenuChoice choice;
    } exports[] = {
        {1, {ExportMenuAction::taggingFile, 1, false}},
        {2, {ExportMenuAction::taggingFile, 1, true}},
        {3, {ExportMenuAction::taggingFile, 0, false}},
        {4, {ExportMenuAction::taggingFile, 0, true}},
        {5, {}},
        {6, {ExportMenuAction::xml, 0, false}},
        {7, {ExportMenuAction::xml, 0, true}},
        {8, {ExportMenuAction::table, 0, false}},
        {9, {ExportMenuAction::table, 0, true}},
        {10, {ExportMenuAction::table, 1, false}},
        {11, {ExportMenuAction::table, 1, true}},
        {MenuHeaderId, {}},
    };
    for (const auto& c : exports) EXPECT_EQ(exportMenuChoice(c.id), c.choice) << c.id;

    // A header row answers nothing: no dialog opens.
    click(*exportMenu, MenuHeaderId);
    editor()->openImportMenu();
    frames(1);
    click(*openMenu(), MenuHeaderId);
    EXPECT_TRUE(selectorFilters.empty());
    EXPECT_EQ(editor()->transferSlots().saveDialog, nullptr);

    // An XML row opens the XML file dialog; the old-format row its own.
    editor()->openImportMenu();
    frames(1);
    click(*openMenu(), 5);
    editor()->openImportMenu();
    frames(1);
    click(*openMenu(), 1);
    const std::vector<std::vector<std::string>> filters{{"XML File", "*.xml"},
                                                        {"Orvanta Tagging (Old format)", "*.zemtagging"}};
    EXPECT_EQ(selectorFilters, filters);
}

TEST_F(TransferMenuTest, ALanguageChangeRelabelsTheNextMenu) {
    openEditor();
    editor()->openExportMenu();
    frames(1);
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(menuRowLine(openMenu()->entries().at(2)).substr(0, 32), "2 Export (.zem3) (Selected only)");

    // Every text is shown by its key from now on, as after switching to a language whose texts
    // differ; the menu already open keeps its labels, the next one takes the new texts.
    localisation.showKeys();
    EXPECT_EQ(menuRowLine(openMenu()->entries().at(2)).substr(0, 32), "2 Export (.zem3) (Selected only)");
    editor()->openExportMenu();
    frames(1);
    EXPECT_EQ(menuRowLine(openMenu()->entries().at(2)).substr(0, 45), "2 EXPORT (.zem3) (CLIP_CUTTING.SELECTED_ONLY)");
}

}  // namespace
