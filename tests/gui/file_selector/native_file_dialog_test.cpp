// The desktop's dialog through a fake tool: a script given to the selector instead of zenity,
// printing what the user would have chosen.

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "file_selector_test_support.h"
#include "gui/file_selector/native_file_dialog.h"

namespace {

using namespace std::chrono_literals;
using gui::FileSelectorMode;

class NativeFileDialogTest : public gui_test::FileSelectorFixture {
protected:
    void TearDown() override {
        dialog.reset();
        gui_test::FileSelectorFixture::TearDown();
    }

    // A zenity stand-in running the shell text; it records its arguments, one per line.
    DialogTool fakeTool(std::string_view body) {
        const std::string path = tree / "fake-zenity";
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (tree / "args") << "'\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return DialogTool{DialogToolKind::Zenity, path};
    }

    void open(DialogTool tool, FileSelectorMode mode, bool multiSelect = false,
              std::vector<std::string> filters = {}) {
        gui::FileSelectorServices services;
        services.nativeFileDialogs = true;
        services.dialogTool = std::move(tool);
        services.fullscreen.isFullscreen = [this] { return fullscreen; };
        services.fullscreen.setFullscreen = [this](bool on) {
            fullscreen = on;
            switches.push_back(on);
        };
        gui::FileSelectorParams params;
        params.mode = mode;
        params.multiSelect = multiSelect;
        params.startDirectory = tree.path();
        params.filters = std::move(filters);
        dialog = gui::openFileSelector(std::move(services), *root, std::move(params),
                                       [this](std::vector<std::string> paths) { result = std::move(paths); });
        ASSERT_NE(dynamic_cast<gui::NativeFileDialog*>(dialog.get()), nullptr);
    }

    // Ticks until the answer has been delivered (a minute at most).
    bool waitForResult() {
        for (int i = 0; i < 12000 && !result; ++i) {
            tick();
            std::this_thread::sleep_for(5ms);
        }
        return result.has_value();
    }

    std::string recordedArgs() {
        std::ifstream in(tree / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    gui_test::TempTree tree;
    uniqptr<gui::FileSelector> dialog;
    std::optional<std::vector<std::string>> result;
    bool fullscreen = false;
    std::vector<bool> switches;
};

TEST_F(NativeFileDialogTest, AFolderAnswerLosesItsTrailingSlashAndNewline) {
    fullscreen = true;
    open(fakeTool("printf '/home/user/\\n'"), FileSelectorMode::selectDirectory);
    EXPECT_FALSE(fullscreen) << "the window leaves fullscreen while the dialog runs";
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(*result, std::vector<std::string>{"/home/user"});
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
    EXPECT_NE(recordedArgs().find("--directory"), std::string::npos);
    EXPECT_NE(recordedArgs().find("--title=Select directory"), std::string::npos);
}

TEST_F(NativeFileDialogTest, ACancelledDialogDeliversTheEmptyList) {
    for (FileSelectorMode mode : {FileSelectorMode::selectDirectory, FileSelectorMode::selectFile}) {
        result.reset();
        open(fakeTool("exit 1"), mode);
        ASSERT_TRUE(waitForResult());
        EXPECT_TRUE(result->empty());
        EXPECT_FALSE(fullscreen) << "a windowed program stays windowed";
        EXPECT_EQ(std::count(switches.begin(), switches.end(), true), 0);
    }
}

TEST_F(NativeFileDialogTest, SeveralFilesArriveNormalisedInTheToolsOrder) {
    open(fakeTool("printf '/b//two.mp4\\n/a/one.mp4\\n/c/three.mp4\\n'"), FileSelectorMode::selectFile, true,
         {"XML File", "*.xml", "All files", "*"});
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(*result, (std::vector<std::string>{"/b/two.mp4", "/a/one.mp4", "/c/three.mp4"}));
    const std::string args = recordedArgs();
    EXPECT_NE(args.find("--multiple"), std::string::npos);
    EXPECT_NE(args.find("--file-filter=XML File (*.xml) | *.xml\n"), std::string::npos) << args;
    EXPECT_NE(args.find("--title=Select file\n"), std::string::npos);
    EXPECT_NE(args.find("--filename=" + tree.path() + "/\n"), std::string::npos);
}

TEST_F(NativeFileDialogTest, TitlesAndPathsReachTheToolAsArgumentsNotShellText) {
    const std::string marker = tree / "injected";
    gui::FileSelectorServices services;
    services.dialogTool = fakeTool("printf '/x\\n'");
    gui::FileSelectorParams quoted;
    quoted.mode = FileSelectorMode::selectDirectory;
    quoted.title = "$(touch " + marker + ")'; touch " + marker + "; '";
    dialog = std::make_unique<gui::NativeFileDialog>(std::move(services), *root, std::move(quoted),
                                                     [this](std::vector<std::string> paths) { result = paths; });
    ASSERT_TRUE(waitForResult());
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_NE(recordedArgs().find("--title=$(touch"), std::string::npos);
}

TEST_F(NativeFileDialogTest, DestroyingTheHandleKillsTheToolAndNeverCallsBack) {
    open(fakeTool("echo $$ > '" + (tree / "pid") + "'\nexec sleep 30"), FileSelectorMode::selectFile);
    pid_t pid = 0;
    for (int i = 0; i < 400 && pid == 0; ++i) {
        std::this_thread::sleep_for(5ms);
        std::ifstream in(tree / "pid");
        in >> pid;
    }
    ASSERT_GT(pid, 0);
    const auto before = std::chrono::steady_clock::now();
    dialog.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_EQ(::kill(pid, 0), -1) << "the tool has been killed and reaped";
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_FALSE(result.has_value());
}

TEST(NativeFileDialogText, FilterNamesShowTheirPatterns) {
    EXPECT_EQ(gui::NativeFileDialog::describedFilters({"XML File", "*.xml", "All files", "*"}),
              (std::vector<std::string>{"XML File (*.xml)", "*.xml", "All files (*)", "*"}));
    EXPECT_EQ(gui::NativeFileDialog::folderPaths(""), std::vector<std::string>{});
    EXPECT_EQ(gui::NativeFileDialog::folderPaths("/"), std::vector<std::string>{"/"});
    EXPECT_EQ(gui::NativeFileDialog::filePaths("/a\n\n/b\n"), (std::vector<std::string>{"/a", "/b"}));
}

}  // namespace
