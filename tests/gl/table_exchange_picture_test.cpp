// The table exchange windows over the main window, drawn into table_exporter.png (five player
// columns, the name fixed) and csv_importer.png (a file of six columns mapped to the players'
// fields). The open dialog of the import is a fake zenity that answers with the file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cards/table_exchange/csv_importer.h"
#include "cards/table_exchange/table_exporter.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "util/dialogs/dialog_tool.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

constexpr int ExchangeSheetWidth = 520;
constexpr int ExchangeSheetHeight = 400;

class TableExchangePicture : public guitest::MainWindowPicture {
protected:
    TableExchangePicture() : MainWindowPicture(ExchangeSheetWidth, ExchangeSheetHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // A stand-in for the screen behind the window.
        scene = gui::makeChild<gui::Rectangle>(*root);
        scene->setRect({0, 0}, {ExchangeSheetWidth, ExchangeSheetHeight});
        scene->setRounded(false);
        scene->setColor({0.12f, 0.13f, 0.16f, 1});
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-pictures-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }

    void TearDown() override {
        TableExporter::close(exporter);
        CsvImporter::close(importer);
        scene.reset();
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
        MainWindowPicture::TearDown();
    }

    // The window's middle is lighter than the scene around it.
    void expectWindowDrawn(const Pixels& pixels, const gui::Window& window) {
        const Rgba outside = pixels.at(ExchangeSheetWidth - 6, ExchangeSheetHeight - 6);
        EXPECT_NEAR(outside.r, 31, 3);
        const Vec2f at = window.getAbsolutePosition() + window.dimensions * 0.5f;
        EXPECT_NE(pixels.at(static_cast<int>(at.x), static_cast<int>(at.y)).r, outside.r);
    }

    Shared<gui::Rectangle> scene;
    std::string dir;
    uniqptr<TableExporter> exporter;
    uniqptr<CsvImporter> importer;
};

TEST_F(TableExchangePicture, TheExporterWithFivePlayerColumns) {
    TableExportParams params;
    params.parent = root.get();
    params.fileName = "players";
    params.listColumns = [] {
        return std::vector<TableExportColumn>{
            {"Name", false}, {"Surname", true}, {"Number", true}, {"Team", true}, {"Birth date", true}};
    };
    params.getData = [](const std::vector<std::string>&) { return TableData{}; };
    TableExporter::open(exporter, std::move(params));
    ASSERT_NE(exporter, nullptr);
    exporter->checkBoxes()[3]->setState(false);
    Shared<gui::Window> window = exporter->window();
    window->center();

    const Pixels pixels = render(30);
    pixels.savePng("table_exporter.png");
    EXPECT_FLOAT_EQ(window->dimensions.x, 300.0f);
    expectWindowDrawn(pixels, *window);
}

TEST_F(TableExchangePicture, TheImporterWithSixColumnsMappedToThePlayersFields) {
    const std::string file = dir + "/players.csv";
    std::ofstream(file) << "name;Surname;Weight (kg);height;Born;No.\nAnna;Nowak;61;172;1999-02-03;7\n";
    const std::string tool = dir + "/zenity";
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s\\n' '" << file << "'\n";
    ::chmod(tool.c_str(), 0755);

    CsvImportParams params;
    params.program.nativeFileDialogs = true;
    params.program.dialogTool = DialogTool{DialogToolKind::Zenity, tool};
    params.parent = root;
    params.fields = {"name", "surname", "weight", "height", "birth date", "number"};
    CsvImporter::open(importer, std::move(params));
    for (int i = 0; i < 2000 && importer && !importer->window(); ++i) {
        root->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(importer, nullptr);
    Shared<gui::Window> window = importer->window();
    ASSERT_NE(window, nullptr);
    const char* chosen[] = {"name", "surname", "weight", "height", "birth date", "number"};
    ASSERT_EQ(importer->mappings().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) importer->mappings()[i].dropdown.lock()->select(chosen[i], true, true);
    window->center();

    const Pixels pixels = render(30);
    pixels.savePng("csv_importer.png");
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(importer->mappings()[i].fieldName, chosen[i]);
    expectWindowDrawn(pixels, *window);
}

}  // namespace
