// Native save and directory dialogs against fake dialog tools: the command lines, the answer's
// path, cancelling, the tool killed with its dialog object, answers dropped after the object,
// the window's fullscreen state, and the guard against saving over another file.

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_dialog_tool.h"
#include "util/dialogs/child_process.h"
#include "util/dialogs/dialog_tool.h"
#include "util/dialogs/save_file_dialog.h"
#include "util/dialogs/select_dir_dialog.h"
#include "util/localisation.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

using DialogSave = FakeDialogTool;
using DialogSelectDir = FakeDialogTool;
using DialogLifetime = FakeDialogTool;

// The answer a callback received.
struct Answer {
    std::optional<std::string> path;
    int calls = 0;
    Func<void(std::string)> callback() {
        return [this](std::string p) {
            path = std::move(p);
            ++calls;
        };
    }
};

SaveFileDialog::Params saveParams(DialogHost host, Answer& answer, std::string extension = "png",
                                  std::vector<std::string> filters = {"PNG Image", "*.png"}) {
    SaveFileDialog::Params params;
    params.host = std::move(host);
    params.title = "Save screenshot";
    params.defaultPath = "/home/user/shot.png";
    params.filters = std::move(filters);
    params.defaultExtension = std::move(extension);
    params.callback = answer.callback();
    return params;
}

}  // namespace

TEST(DialogOutput, TrailingLineFeedsAndSlashesGoAndTheRootStays) {
    struct Case {
        const char* output;
        const char* path;
    } cases[] = {
        {"/home/user/shot.png\n", "/home/user/shot.png"},
        {"/home//user///clips/\n", "/home/user/clips"},
        {"/home/user/clips//\n\n", "/home/user/clips"},
        {"/\n", "/"},
        {"//\n", "/"},
        {"", ""},
        {"\n", ""},
        {"/home/user/a\\b.png\n", "/home/user/a\\b.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(dialogOutputPath(c.output), c.path) << c.output;
}

TEST(DialogCommand, ZenityAndKdialogArguments) {
    const std::vector<std::string> filters = {"PNG Image (*.png)", "*.png", "JPEG (*.jpg *.jpeg)", "*.jpg *.jpeg"};
    EXPECT_EQ(saveFileCommand({DialogToolKind::Zenity, "/bin/zenity"}, "Save", "shot.png", filters),
              (std::vector<std::string>{"/bin/zenity", "--file-selection", "--save", "--confirm-overwrite",
                                        "--title=Save", "--filename=shot.png",
                                        "--file-filter=PNG Image (*.png) | *.png",
                                        "--file-filter=JPEG (*.jpg *.jpeg) | *.jpg *.jpeg"}));
    EXPECT_EQ(saveFileCommand({DialogToolKind::KDialog, "kdialog"}, "Save", "shot.png", filters),
              (std::vector<std::string>{"kdialog", "--getsavefilename", "shot.png",
                                        "PNG Image (*.png)\nJPEG (*.jpg *.jpeg)", "--title", "Save"}));
    EXPECT_EQ(selectFolderCommand({DialogToolKind::Zenity, "zenity"}, "Pick", ""),
              (std::vector<std::string>{"zenity", "--file-selection", "--directory", "--title=Pick", "--filename="}));
    EXPECT_EQ(selectFolderCommand({DialogToolKind::KDialog, "kdialog"}, "Pick", ""),
              (std::vector<std::string>{"kdialog", "--getexistingdirectory", ".", "--title", "Pick"}));
}

TEST_F(DialogSave, TheToolGetsTitleNameAndFiltersAsArgumentsWithoutAShell) {
    writeTool("zenity", "echo \"$DIR/out.png\"");
    Answer answer;
    SaveFileDialog::Params params = saveParams(host(), answer);
    params.title = "Save \"$(touch $DIR/injected)\"; `id`";
    SaveFileDialog dialog(params);
    ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.path, dir / "out.png");
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0], (std::vector<std::string>{"--file-selection", "--save", "--confirm-overwrite",
                                                   "--title=Save \"$(touch $DIR/injected)\"; `id`",
                                                   "--filename=shot.png", "--file-filter=PNG Image (*.png) | *.png"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    // The request's filter list was edited in place; its callback and extension moved out.
    EXPECT_EQ(params.filters, (std::vector<std::string>{"PNG Image (*.png)", "*.png"}));
}

TEST_F(DialogSave, EmptyFiltersBecomeAllFilesAndAPathEndingInSlashSuggestsNoName) {
    writeTool("zenity", "exit 1");
    Answer answer;
    SaveFileDialog::Params params = saveParams(host(), answer, "png", {});
    params.defaultPath = "/home/user/";
    SaveFileDialog dialog(params);
    ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.path, "") << "a cancel stays empty despite the default extension";
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0][4], "--filename=");
    EXPECT_EQ(runs()[0][5], "--file-filter=All files (*) | *");
}

TEST_F(DialogSave, TheDefaultExtensionIsAppendedToTheLastComponentOnly) {
    struct Case {
        std::string printed;
        std::string delivered;
    } cases[] = {
        {dir / "clip", dir / "clip.png"},
        {dir / "clip.png", dir / "clip.png"},
        {dir / "clip.PNG", dir / "clip.PNG"},
        {dir / "clip.jpg", dir / "clip.jpg.png"},
        {dir / "shots.jpeg/picture", dir / "shots.jpeg/picture.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        writeTool("zenity", "echo '" + c.printed + "'");
        Answer answer;
        SaveFileDialog::Params params = saveParams(host(), answer);
        SaveFileDialog dialog(params);
        ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
        EXPECT_EQ(answer.path, c.delivered);
    }
}

TEST_F(DialogSave, AnAppendedExtensionNamingAnExistingFileAsksAgain) {
    std::ofstream(dir / "clip.png") << "someone else's picture";
    // The user types "clip"; asked again with "clip.png" suggested, they choose another name.
    writeTool("zenity", "if [ -e \"$DIR/asked\" ]; then echo \"$DIR/other.png\"; else touch \"$DIR/asked\"; "
                        "echo \"$DIR/clip\"; fi");
    Answer answer;
    SaveFileDialog::Params params = saveParams(host(), answer);
    SaveFileDialog dialog(params);
    ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.path, dir / "other.png");
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_EQ(runs()[1][4], "--filename=" + (dir / "clip.png"));
    EXPECT_EQ(fileText(dir / "clip.png"), "someone else's picture");
}

TEST_F(DialogSelectDir, TheChosenDirectoryArrivesCleanedAndTheRootIsNoCancel) {
    struct Case {
        std::string printed;
        std::string delivered;
    } cases[] = {
        {dir / "a//b/", dir / "a/b"},
        {"/", "/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        writeTool("zenity", c.printed.empty() ? "exit 1" : "printf '%s\\n' '" + c.printed + "'");
        Answer answer;
        SelectDirDialog dialog(host(), "", answer.callback());
        ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
        EXPECT_EQ(answer.path, c.delivered);
    }
    EXPECT_EQ(runs()[0], (std::vector<std::string>{"--file-selection", "--directory",
                                                   "--title=SELECT_DESTINATION_DIRECTORY", "--filename="}));
}

TEST_F(DialogSelectDir, TitleIsLocalisedAndKdialogIsTheSecondChoice) {
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    Localisation localisation;
    ASSERT_TRUE(localisation.loadLanguage("en", true));
    writeTool("kdialog", "echo \"$DIR\"");
    Answer answer;
    DialogHost dialogHost = host();
    dialogHost.localisation = &localisation;
    {
        SelectDirDialog dialog(std::move(dialogHost), "/media/exports", answer.callback());
        ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
    }
    ProgramData::shutdown();
    EXPECT_EQ(answer.path, dir.path());
    EXPECT_EQ(runs()[0], (std::vector<std::string>{"--getexistingdirectory", "exports", "--title",
                                                   "Select destination directory"}));
}

TEST_F(DialogSelectDir, WithoutAnyToolTheAnswerIsEmpty) {
    Answer answer;
    SelectDirDialog dialog(host(), "", answer.callback());
    ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.path, "");
}

TEST_F(DialogLifetime, DestroyingAnOpenDialogKillsItsToolAndNeverCalls) {
    writeTool("zenity", "echo $$ > \"$DIR/pid.tmp\"; mv \"$DIR/pid.tmp\" \"$DIR/pid\"; exec sleep 30");
    window.fullscreen = true;
    Answer answer;
    captureDebugLog();
    SaveFileDialog::Params params = saveParams(host(), answer);
    auto dialog = std::make_unique<SaveFileDialog>(params);
    EXPECT_FALSE(window.fullscreen) << "windowed while the dialog is open";
    ASSERT_TRUE(waitForFile(dir / "pid"));
    const pid_t pid = std::stoi(fileText(dir / "pid"));
    ASSERT_EQ(::kill(pid, 0), 0) << "the tool runs";

    dialog.reset();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH) << "killed and reaped";
    EXPECT_NE(log.find("Opening save file dialog. Title: Save screenshot, Default path: shot.png"), std::string::npos) << log;
    EXPECT_NE(log.find("Stopping save file dialog"), std::string::npos) << log;
    events->process(16);
    EXPECT_EQ(answer.calls, 0);
    EXPECT_FALSE(window.fullscreen) << "not switched back without an answer";
}

TEST_F(DialogLifetime, AnAnswerQueuedBeforeTheObjectWentIsDropped) {
    writeTool("zenity", "echo \"$DIR/late.png\"");
    Answer answer;
    auto params = saveParams(host(), answer);
    auto dialog = std::make_unique<SaveFileDialog>(params);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (events->size() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(events->size(), 1u);
    dialog.reset();
    EXPECT_EQ(events->process(16), 1u) << "taken and dropped";
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(DialogLifetime, FullscreenIsRestoredWhenTheAnswerArrives) {
    writeTool("zenity", "echo \"$DIR/x\"");
    for (bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen);
        window.fullscreen = fullscreen;
        window.switches.clear();
        Answer answer;
        SelectDirDialog dialog(host(), "", answer.callback());
        EXPECT_FALSE(window.fullscreen);
        ASSERT_TRUE(pumpUntil([&] { return answer.calls > 0; }));
        EXPECT_EQ(window.fullscreen, fullscreen);
        EXPECT_EQ(window.switches, (fullscreen ? std::vector<bool>{false, true} : std::vector<bool>{false}));
        // After the answer, destroying the object changes nothing.
    }
}

TEST(DialogProcess, OutputAndExitStatusOfAChild) {
    ChildProcess child;
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "printf 'a b\\n'; exit 3"}));
    while (!child.waitFinished(50)) {
    }
    EXPECT_EQ(child.output(), "a b\n");
    EXPECT_EQ(child.exitStatus(), 3);
    EXPECT_FALSE(child.isRunning());

    ChildProcess missing;
    EXPECT_FALSE(missing.start({"/nonexistent/tool"}));
    EXPECT_FALSE(missing.isStarted());
}
