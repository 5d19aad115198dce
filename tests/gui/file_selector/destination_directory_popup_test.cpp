// The destination directory popup with a fake zenity on PATH that answers for the desktop's
// directory dialog.

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "file_selector_test_support.h"
#include "gui/dialogs/destination_directory_popup.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"

namespace {

using namespace std::chrono_literals;

class DestinationDirectoryPopupTest : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", tools.path().c_str(), 1);
    }

    void TearDown() override {
        popup.reset();
        ::setenv("PATH", savedPath.c_str(), 1);
        gui_test::FileSelectorFixture::TearDown();
    }

    void fakeZenity(std::string_view body) {
        const std::string path = tools / "zenity";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }

    void open() {
        gui::DestinationDirectoryParams params;
        params.onResult = [this](Optional<std::string_view> result) {
            results.push_back(result ? std::optional<std::string>(std::string(*result)) : std::nullopt);
        };
        popup = std::make_unique<gui::DestinationDirectoryPopup>(*root, std::move(params));
        popup->onDone = [this] { popup.reset(); };
        settle();
    }

    // Ticks until the dialog's answer reached the edit box (or a minute passed).
    void waitForAnswer(std::string_view expected) {
        for (int i = 0; i < 12000 && popup->editBox().getText() != expected; ++i) {
            tick();
            std::this_thread::sleep_for(5ms);
        }
    }

    void drain() {
        for (int i = 0; i < 3; ++i) tick();
    }

    gui_test::TempTree tools;
    std::string savedPath;
    std::unique_ptr<gui::DestinationDirectoryPopup> popup;
    std::vector<std::optional<std::string>> results;
};

TEST_F(DestinationDirectoryPopupTest, TheDialogsAnswerFillsTheBoxAndOkDeliversWhatWasTypedAfter) {
    fakeZenity("printf '/srv/media/\\n'");
    open();
    waitForAnswer("/srv/media");
    EXPECT_EQ(popup->editBox().getText(), "/srv/media");
    popup->editBox().setText("/typed/instead");
    popup->okButton().click();
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::optional<std::string>("/typed/instead"));
    EXPECT_EQ(popup, nullptr);
}

TEST_F(DestinationDirectoryPopupTest, ACancelledDialogLeavesThePopupOpenAndEmpty) {
    fakeZenity("exit 1");
    open();
    for (int i = 0; i < 40; ++i) {
        tick();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->editBox().getText(), "");
    popup->okButton().click();
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::optional<std::string>("")) << "an engaged, empty text";
}

TEST_F(DestinationDirectoryPopupTest, CancelDeliversNothingAndEscapeDeliversNoResult) {
    fakeZenity("exit 1");
    open();
    popup->cancelButton().click();
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].has_value());

    open();
    key(gui::KeyEscape);
    drain();
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DestinationDirectoryPopupTest, DestroyingThePopupKillsTheDialog) {
    fakeZenity("echo $$ > '" + (tools / "pid") + "'\nexec sleep 30");
    open();
    pid_t pid = 0;
    for (int i = 0; i < 400 && pid == 0; ++i) {
        std::this_thread::sleep_for(5ms);
        std::ifstream in(tools / "pid");
        in >> pid;
    }
    ASSERT_GT(pid, 0);
    popup.reset();
    EXPECT_EQ(::kill(pid, 0), -1);
    drain();
    EXPECT_TRUE(results.empty());
}

}  // namespace
