#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "program/updater/program_files.h"
#include "test_support.h"

namespace {

namespace stdfs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

TEST(UpdaterProgramFiles, RecognisesTheProgramsOwnFiles) {
    struct Case {
        const char* name;
        bool program;
    };
    const Case cases[] = {
        {"libavcodec.so.59", true}, {"libx.so.1", true},     {"libfoo.so", true},   {"tool.exe", true},
        {"helper.dll", true},       {"pack.zemres", true},   {"lib.dylib", true},   {"programdata", true},
        {"Orvanta", true},          {"orvanta", true},       {"readme.txt", false}, {"notes", false},
        {"settings.json", false},   {"Orvanta_update_old", false}, {"libx.so.1_update_old", false},
        {"archive.SO", false},      {"data.v2", true},
    };
    for (const Case& c : cases) EXPECT_EQ(updater::isProgramFile(c.name, "orvanta"), c.program) << c.name;
    EXPECT_FALSE(updater::isProgramFile("orvanta", ""));
}

class UpdaterReplace : public test_support::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        install = dir_ / "install";
        unpack = install / std::string(updater::kUnpackDirName);
        stdfs::create_directories(unpack);
        for (const char* name : {"Orvanta", "programdata", "libx.so.1", "libold.so", "readme.txt", "settings.json",
                                 "notes"}) {
            writeFile(install / name, std::string("old ") + name);
        }
        writeFile(install / "Orvanta_update_old", "older still");
        for (const char* name : {"Orvanta", "programdata", "libx.so.1", "readme.txt"}) {
            writeFile(unpack / name, std::string("new ") + name);
        }
        stdfs::create_directories(unpack / "plugins");
        writeFile(unpack / "plugins" / "extra", "new plugin");
    }

    Expected<updater::ReplacementJournal> replace() {
        return updater::replaceFiles(install.string(), unpack.string(), "Orvanta");
    }

    std::set<std::string> names(const stdfs::path& directory) const {
        std::set<std::string> result;
        for (const auto& entry : stdfs::directory_iterator(directory)) result.insert(entry.path().filename().string());
        return result;
    }

    void expectOriginalInstallation() {
        for (const char* name : {"Orvanta", "programdata", "libx.so.1", "libold.so", "readme.txt", "settings.json",
                                 "notes"}) {
            EXPECT_EQ(readFile(install / name), std::string("old ") + name);
        }
        for (const char* name : {"Orvanta", "programdata", "libx.so.1", "readme.txt"}) {
            EXPECT_EQ(readFile(unpack / name), std::string("new ") + name);
        }
    }

    stdfs::path install;
    stdfs::path unpack;
};

TEST_F(UpdaterReplace, MovesProgramFilesAsideAndTheNewOnesIn) {
    Expected<updater::ReplacementJournal> journal = replace();
    ASSERT_TRUE(journal) << journal.error().message;

    for (const char* name : {"Orvanta", "programdata", "libx.so.1", "readme.txt"}) {
        EXPECT_EQ(readFile(install / name), std::string("new ") + name);
        EXPECT_EQ(readFile(install / (std::string(name) + "_update_old")), std::string("old ") + name);
    }
    // A program file the new version no longer ships goes aside too; other files stay.
    EXPECT_FALSE(stdfs::exists(install / "libold.so"));
    EXPECT_EQ(readFile(install / "libold.so_update_old"), "old libold.so");
    EXPECT_EQ(readFile(install / "settings.json"), "old settings.json");
    EXPECT_EQ(readFile(install / "notes"), "old notes");
    EXPECT_FALSE(stdfs::exists(install / "settings.json_update_old"));
    // The subdirectory is not installed.
    EXPECT_EQ(names(unpack), std::set<std::string>{"plugins"});
    EXPECT_FALSE(stdfs::exists(install / "plugins"));

    // The next start removes what was moved aside; the unpack directory is not empty and stays.
    updater::cleanUpAfterUpdate(install.string());
    EXPECT_EQ(names(install), (std::set<std::string>{"Orvanta", "libx.so.1", "notes", "orvanta_update_temp",
                                                     "programdata", "readme.txt", "settings.json"}));
    stdfs::remove_all(unpack / "plugins");
    updater::cleanUpAfterUpdate(install.string());
    EXPECT_FALSE(stdfs::exists(unpack));
}

TEST_F(UpdaterReplace, AFailedMoveRestoresEveryFile) {
    // A new file whose place is taken by a directory cannot be moved in; it comes after the
    // others alphabetically, so the program files have been swapped already when it fails.
    writeFile(unpack / "zz_data", "new zz_data");
    stdfs::create_directories(install / "zz_data" / "keep");

    Expected<updater::ReplacementJournal> journal = replace();
    ASSERT_FALSE(journal);
    EXPECT_NE(journal.error().message.find("Failed to move file"), std::string::npos) << journal.error().message;
    expectOriginalInstallation();
    EXPECT_TRUE(stdfs::is_directory(install / "zz_data" / "keep"));
    EXPECT_FALSE(stdfs::exists(install / "libold.so_update_old"));
    EXPECT_FALSE(stdfs::exists(install / "programdata_update_old"));
}

TEST_F(UpdaterReplace, RefusesAnUpdateWithoutTheExecutableOrTheResources) {
    for (const char* missing : {"Orvanta", "programdata"}) {
        SetUp();
        stdfs::remove(unpack / missing);
        Expected<updater::ReplacementJournal> journal = replace();
        ASSERT_FALSE(journal) << missing;
        EXPECT_NE(journal.error().message.find(missing), std::string::npos);
        for (const char* name : {"Orvanta", "programdata", "libx.so.1", "libold.so"}) {
            EXPECT_EQ(readFile(install / name), std::string("old ") + name);
        }
        EXPECT_EQ(readFile(install / "Orvanta_update_old"), "older still");
    }
}

TEST_F(UpdaterReplace, TheJournalUndoesASuccessfulInstallation) {
    Expected<updater::ReplacementJournal> journal = replace();
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->undo());
    expectOriginalInstallation();
}

TEST_F(UpdaterReplace, CleanUpRemovesOnlyMovedAsideFilesAndAnEmptyUnpackDirectory) {
    writeFile(install / "a_update_old_b", "stays");
    writeFile(install / "libx.so.1_update_old", "goes");
    stdfs::create_directories(install / "dir_update_old");
    updater::cleanUpAfterUpdate(install.string());
    EXPECT_TRUE(stdfs::exists(install / "a_update_old_b"));
    EXPECT_TRUE(stdfs::exists(install / "dir_update_old"));
    EXPECT_FALSE(stdfs::exists(install / "libx.so.1_update_old"));
    EXPECT_FALSE(stdfs::exists(install / "Orvanta_update_old"));
    EXPECT_TRUE(stdfs::exists(unpack / "Orvanta")) << "a non-empty unpack directory stays";
}

}  // namespace
