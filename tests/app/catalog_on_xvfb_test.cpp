// The catalog and the players screen as a new user meets them: `orvanta --skip-updater` on an X
// server with a window manager, clicked with xdotool, with a fake zenity on PATH that answers the
// desktop's file dialogs by their filter. The default workspace is opened; in the catalog's tags
// tab an old ".zem" tags file is imported through the IMPORT menu and its tags show; on the
// players screen players come in from a CSV file, and go out again as an XLSX table, which
// openpyxl reads back with their names and numbers. Screenshots go to
// build/test-output/catalog_walk_*.png. Runs only where the build's CTest entry starts it under
// xvfb-run (label gl), on a 1600 x 900 screen: the points below are where the main window puts
// its controls there.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app_test_support.h"
#include "program_process.h"
#include "support/test_paths.h"
#include "util/base64.h"
#include "util/fs/file.h"
#include "util/json/json.h"
#include "workspace/players.h"
#include "workspace/tags.h"
#include "workspace/workspace_test_support.h"

namespace {

// Where the controls are on the 1600 x 900 screen.
constexpr int CatalogToolbarY = 114;
constexpr int CatalogImportX = 47;
constexpr int PlayersToolbarY = 74;
constexpr int PlayersImportX = 563;
constexpr int PlayersExportX = 591;
// The entries of the menus that open under the IMPORT and EXPORT buttons.
constexpr int MenuEntryX = 100;
constexpr int MenuFirstEntryDy = 14;
constexpr int MenuEntryStep = 28;
constexpr int CsvImportButtonX = 800;
constexpr int CsvImportButtonY = 589;
constexpr int ExportButtonX = 841;
constexpr int ExportButtonY = 478;

using apptest::newestProgramLog;
using apptest::readText;
using apptest::startProcess;
using apptest::waitForExit;
using apptest::xdotool;

class CatalogOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_SHELL_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
    }
    void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void click(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "click", "1"});
        pause(400);
    }
    void shoot(const std::string& name) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/catalog_walk_" + name + ".png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
    }
    bool switchedTo(const std::string& category) {
        const std::string needle = "Switching to category: " + category + "\n";
        for (int i = 0; i < 600; ++i) {
            if (newestProgramLog(program_.dataHome()).find(needle) != std::string::npos) return true;
            pause(100);
        }
        return false;
    }
    template <class Done>
    bool waitFor(Done done, int tenths = 100) {
        for (int i = 0; i < tenths; ++i) {
            if (done()) return true;
            pause(100);
        }
        return done();
    }

    // The fixture's files: a version-1 tags document, a players table and a fake zenity that
    // picks the file by the filter it is offered and names the XLSX target when asked to save.
    void writeFixtures() {
        ojson::Object tags;
        tags.setString("type", "tag");
        tags.setDouble("version", 1);
        ojson::Array& records = tags.putArray("tag");
        for (const char* name : {"Shot", "Pass", "Cross"}) {
            ojson::Object& tag = records.addObject();
            tag.setString("name", base64::encodeView(name));
            tag.setString("description", base64::encodeView(""));
            tag.setString("color", "0.9 0.4 0.2");
            tag.setDouble("time_before", 3);
            tag.setDouble("time_after", 6);
        }
        std::vector<u8> bytes;
        tags.writeMsgpack(bytes);
        ASSERT_TRUE(writeFile(zem_, bytes.data(), bytes.size()));
        std::ofstream(csv_) << "name,surname,number\nAlpha,Beta,7\nGamma,Delta,10\n";

        const std::string bin = dir_.path() + "/bin";
        std::filesystem::create_directories(bin);
        {
            std::ofstream tool(bin + "/zenity");
            tool << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" >> '" << dir_.path() << "/zenity_args.txt'\n"
                 << "case \"$*\" in\n"
                 << "  *--save*) echo '" << xlsx_ << "' ;;\n"
                 << "  *'*.zem'*) echo '" << zem_ << "' ;;\n"
                 << "  *'*.csv'*) echo '" << csv_ << "' ;;\n"
                 << "  *) exit 1 ;;\n"
                 << "esac\n";
        }
        ::chmod((bin + "/zenity").c_str(), 0755);
        program_.extraEnv = {"PATH=" + bin + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    }

    apptest::TempDir dir_;
    const std::string zem_ = dir_.path() + "/old_tags.zem";
    const std::string csv_ = dir_.path() + "/players.csv";
    const std::string xlsx_ = dir_.path() + "/players.xlsx";
    // Declared after the directory it runs in, so it ends first.
    apptest::ProgramOnXServer program_{dir_.path()};
};

TEST_F(CatalogOnXvfb, ImportOldTagsAndPlayersThenExportThePlayers) {
    ASSERT_NO_FATAL_FAILURE(writeFixtures());
    ASSERT_NO_FATAL_FAILURE(program_.start());

    click(400, 380);  // the welcome screen's default workspace
    ASSERT_TRUE(switchedTo("wizard"));
    click(411, 871);  // the catalog in the bottom bar
    ASSERT_TRUE(switchedTo("catalog"));
    pause(1000);
    shoot("tags_empty");
    click(CatalogImportX, CatalogToolbarY);  // IMPORT of the tags list
    shoot("import_menu");
    // "Import (.zem) (Old)", the third entry under .zem3 and .json.
    click(CatalogImportX + MenuEntryX, CatalogToolbarY + MenuFirstEntryDy + 2 * MenuEntryStep);
    pause(700);
    shoot("tags_imported");

    click(364, 871);  // players and teams
    ASSERT_TRUE(switchedTo("players"));
    pause(1000);
    click(PlayersImportX, PlayersToolbarY);
    shoot("players_import_menu");
    // "Import (.csv)", the third entry.
    click(PlayersImportX + MenuEntryX, PlayersToolbarY + MenuFirstEntryDy + 2 * MenuEntryStep);
    pause(700);
    shoot("csv_mapping");
    click(CsvImportButtonX, CsvImportButtonY);
    pause(500);
    shoot("players_imported");

    click(PlayersExportX, PlayersToolbarY);
    shoot("players_export_menu");
    // "Export (.xlsx)", the fifth entry.
    click(PlayersExportX + MenuEntryX, PlayersToolbarY + MenuFirstEntryDy + 4 * MenuEntryStep);
    pause(500);
    shoot("table_exporter");
    click(ExportButtonX, ExportButtonY);
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(xlsx_); })) << readText(dir_.path() + "/zenity_args.txt");
    shoot("exported");

    // With a workspace open the program asks before it exits: yes.
    program_.requestQuit();
    ASSERT_TRUE(apptest::waitForProgramLog(program_.dataHome(), "Message box: Do you really want to exit?"));
    click(705, 482);
    EXPECT_TRUE(WIFEXITED(program_.waitForProgram()));
    program_.stop();

    ws_test::FakeHost host;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, program_.dataHome() + "/tamrova/orvanta/default_workspace");
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    std::vector<std::string> tagNames;
    for (TagID id : workspace::tagListIds(*ws)) {
        db::TagData tag;
        if (workspace::tagGet(*ws, id, tag)) tagNames.push_back(tag.name);
    }
    EXPECT_EQ(tagNames, (std::vector<std::string>{"Shot", "Pass", "Cross"}));
    EXPECT_EQ(workspace::playerListIds(*ws).size(), 2u);

    // openpyxl reads the workbook the export wrote: a header row, then each player's name and number.
    const std::string script = dir_.path() + "/read.py";
    std::ofstream(script) << "import sys, openpyxl\n"
                             "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "for row in sheet.iter_rows(values_only=True):\n"
                             "    print('|'.join('' if v is None else str(v) for v in row))\n";
    const std::string out = dir_.path() + "/read.txt";
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess({"/usr/bin/python3", script, xlsx_}, {}, out))), 0) << readText(out);
    const std::string rows = readText(out);
    EXPECT_NE(rows.find("Alpha Beta"), std::string::npos) << rows;
    EXPECT_NE(rows.find("Gamma Delta"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|7"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|10"), std::string::npos) << rows;
}

}  // namespace
