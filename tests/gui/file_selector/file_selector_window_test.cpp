// The program's own file selector on temporary directory trees: listing order, clicks and double
// clicks, multiselect, the delivered results, going up, new directories.

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "file_selector_test_support.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/file_selector/file_selector_window.h"
#include "gui/key_state.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"

namespace {

using gui::FileSelectorMode;
using gui::FileSelectorWindow;

class FileSelectorWindowTest : public gui_test::FileSelectorFixture {
protected:
    void TearDown() override {
        selector.reset();
        gui::setLeftCtrlQuery({});
        gui_test::FileSelectorFixture::TearDown();
    }

    FileSelectorWindow& open(std::string start, FileSelectorMode mode = FileSelectorMode::selectFile,
                             bool multiSelect = false) {
        gui::FileSelectorParams params;
        params.mode = mode;
        params.multiSelect = multiSelect;
        params.startDirectory = std::move(start);
        selector = std::make_unique<FileSelectorWindow>(gui::FileSelectorServices{}, *root, std::move(params),
                                                        [this](std::vector<std::string> paths) {
                                                            results.push_back(std::move(paths));
                                                        });
        settle();
        return *selector;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : selector->entries()) out.push_back(entry->name);
        return out;
    }

    gui::FileSelectorEntry& entry(std::string_view name) {
        for (const auto& e : selector->entries())
            if (e->name == name) return *e;
        ADD_FAILURE() << "no entry " << name;
        return *selector->entries().front();
    }

    // A click on the entry after `ms` more milliseconds of the root's clock.
    void clickEntry(std::string_view name, u64 ms = 1000) {
        advanceMs(ms);
        selector->onEntryClick(entry(name));
    }

    std::vector<std::string> selectedNames() const {
        std::vector<std::string> out;
        for (const auto& e : selector->entries())
            if (e->selected) out.push_back(e->name);
        return out;
    }

    void drain() {
        for (int i = 0; i < 3; ++i) tick();
    }

    gui_test::TempTree tree;
    std::unique_ptr<FileSelectorWindow> selector;
    std::vector<std::vector<std::string>> results;
};

TEST_F(FileSelectorWindowTest, ListsDirectoriesFirstByFoldedNameWithHiddenEntriesAndNoSpecialFiles) {
    tree.dir("b_dir");
    tree.dir("A_dir");
    tree.dir(".hidden");
    tree.file("z.txt");
    tree.file("B.txt");
    tree.file("a.txt");
    tree.file(".profile");
    ASSERT_EQ(::mkfifo((tree / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(tree / "A_dir", tree / "link_to_dir");
    std::filesystem::create_symlink(tree / "missing", tree / "dangling");

    open(tree.path());
    EXPECT_EQ(selector->currentDirectory(), tree.path());
    EXPECT_EQ(selector->pathField().getText(), tree.path());
    EXPECT_EQ(names(), (std::vector<std::string>{".hidden", "A_dir", "b_dir", "link_to_dir", ".profile", "a.txt",
                                                 "B.txt", "z.txt"}));
    EXPECT_EQ(entry("link_to_dir").kind, fs::EntryKind::Directory);
    EXPECT_EQ(entry("a.txt").path, tree / "a.txt");
    EXPECT_EQ(entry("a.txt").cell->dimensions, FileSelectorWindow::CellSize);
}

TEST_F(FileSelectorWindowTest, AMissingStartDirectoryShowsAnEmptyGridWithItsPath) {
    open(tree / "nowhere");
    EXPECT_TRUE(selector->entries().empty());
    EXPECT_EQ(selector->currentDirectory(), tree / "nowhere");
    EXPECT_EQ(selector->pathField().getText(), tree / "nowhere");
}

TEST_F(FileSelectorWindowTest, AnEmptyStartDirectoryOpensHome) {
    const char* saved = std::getenv("HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("HOME", (tree.path() + "/").c_str(), 1);
    tree.file("in_home.txt");
    open("");
    EXPECT_EQ(selector->currentDirectory(), tree.path());
    EXPECT_EQ(names(), std::vector<std::string>{"in_home.txt"});
    if (saved) ::setenv("HOME", previous.c_str(), 1);
    else ::unsetenv("HOME");
}

TEST_F(FileSelectorWindowTest, TwoClicksWithin499MsAreADoubleClickAnd500MsApartAreTwoSingleClicks) {
    tree.dir("sub/inner");
    tree.file("f.txt");
    open(tree.path());

    clickEntry("sub");
    clickEntry("sub", 500);
    drain();
    EXPECT_EQ(selector->currentDirectory(), tree.path()) << "500 ms apart: two single clicks";
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"sub"});

    clickEntry("sub", 499);
    EXPECT_EQ(selector->currentDirectory(), tree.path()) << "the navigation waits for the queue";
    drain();
    EXPECT_EQ(selector->currentDirectory(), tree / "sub");
    EXPECT_EQ(names(), std::vector<std::string>{"inner"});
    EXPECT_TRUE(results.empty());
}

TEST_F(FileSelectorWindowTest, ADoubleClickOnAFileDeliversIt) {
    tree.file("a.txt");
    tree.file("b.txt");
    open(tree.path());
    clickEntry("a.txt");
    clickEntry("b.txt");
    clickEntry("b.txt", 100);
    EXPECT_TRUE(results.empty()) << "delivered on a later pass of the queue";
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::vector<std::string>{tree / "b.txt"});
    EXPECT_EQ(selector->summaryText().getText(), "b.txt");
}

TEST_F(FileSelectorWindowTest, InDirectoryModeFilesAreOnlySelectedWithLeftCtrl) {
    tree.dir("d");
    tree.file("f.txt");
    open(tree.path(), FileSelectorMode::selectDirectory, true);

    clickEntry("f.txt");
    clickEntry("f.txt", 100);
    drain();
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_TRUE(results.empty());

    bool ctrl = true;
    gui::setLeftCtrlQuery([&] { return ctrl; });
    clickEntry("f.txt");
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"f.txt"});
}

TEST_F(FileSelectorWindowTest, LeftCtrlClicksCollectEntriesAndOkDeliversThemInGridOrder) {
    tree.file("1.txt");
    tree.file("2.txt");
    tree.file("3.txt");
    open(tree.path(), FileSelectorMode::selectFile, true);
    bool ctrl = true;
    gui::setLeftCtrlQuery([&] { return ctrl; });

    clickEntry("3.txt");
    clickEntry("1.txt");
    clickEntry("2.txt");
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));
    EXPECT_EQ(selector->summaryText().getText(), "1.txt, 2.txt, 3.txt");
    EXPECT_EQ(entry("2.txt").cell->getColor(), selector->selectedColor());

    // A second left-Ctrl click removes the entry again.
    clickEntry("2.txt");
    EXPECT_EQ(selector->summaryText().getText(), "1.txt, 3.txt");
    EXPECT_EQ(entry("2.txt").cell->getColor(), selector->normalColor());
    clickEntry("2.txt");

    selector->okButton().click();
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::vector<std::string>{tree / "1.txt", tree / "2.txt", tree / "3.txt"}));

    // Without Ctrl a click makes one entry the only selected one.
    ctrl = false;
    clickEntry("1.txt");
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"1.txt"});
}

TEST_F(FileSelectorWindowTest, OkDeliversTheDirectoryShownOnlyInDirectoryMode) {
    tree.dir("d");
    open(tree.path(), FileSelectorMode::selectDirectory);
    selector->okButton().click();
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::vector<std::string>{tree.path()});

    results.clear();
    open(tree.path(), FileSelectorMode::selectFile);
    selector->okButton().click();
    drain();
    EXPECT_TRUE(results.empty()) << "a file dialog does not answer with the directory shown";
    clickEntry("d");
    selector->okButton().click();
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::vector<std::string>{tree / "d"});
}

TEST_F(FileSelectorWindowTest, CancelEscapeAndTheCloseButtonDeliverTheEmptyListLater) {
    tree.file("a.txt");
    open(tree.path());
    clickEntry("a.txt");

    selector->cancelButton().click();
    EXPECT_TRUE(results.empty());
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].empty());

    pressEscape();
    drain();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].empty());

    selector->window()->closeButton()->click();
    drain();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[2].empty());
    EXPECT_NE(selector->window(), nullptr) << "the owner decides when the dialog goes";
}

TEST_F(FileSelectorWindowTest, AResultQueuedWhenTheSelectorIsDestroyedIsDropped) {
    tree.file("a.txt");
    open(tree.path());
    clickEntry("a.txt");
    selector->okButton().click();
    selector.reset();
    drain();
    EXPECT_TRUE(results.empty());
}

TEST_F(FileSelectorWindowTest, TheOwnerMayDestroyTheSelectorFromItsCallback) {
    gui::FileSelectorParams params;
    params.mode = FileSelectorMode::selectDirectory;
    params.startDirectory = tree.path();
    selector = std::make_unique<FileSelectorWindow>(gui::FileSelectorServices{}, *root, std::move(params),
                                                    [this](std::vector<std::string> paths) {
                                                        results.push_back(std::move(paths));
                                                        selector.reset();
                                                    });
    selector->cancelButton().click();
    drain();
    EXPECT_EQ(selector, nullptr);
    ASSERT_EQ(results.size(), 1u);
}

TEST_F(FileSelectorWindowTest, UpWalksToTheRootAndAnEmptiedFieldGoesHome) {
    open("/home/user");
    selector->upButton().click();
    drain();
    EXPECT_EQ(selector->currentDirectory(), "/home");
    selector->goUp();
    EXPECT_EQ(selector->currentDirectory(), "/");
    EXPECT_EQ(selector->pathField().getText(), "/");
    EXPECT_FALSE(selector->entries().empty()) << "the root directory is listed";
    selector->goUp();
    EXPECT_EQ(selector->currentDirectory(), "/");

    const char* saved = std::getenv("HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("HOME", tree.path().c_str(), 1);
    selector->pathField().setText("");
    selector->goUp();
    EXPECT_EQ(selector->currentDirectory(), tree.path());
    if (saved) ::setenv("HOME", previous.c_str(), 1);
    else ::unsetenv("HOME");
}

TEST_F(FileSelectorWindowTest, TheSameNewDirectoryTwiceShowsNoErrorAndListsItOnce) {
    tree.file("a.txt");
    open(tree.path());
    const std::size_t windowsBefore = root->children.size();
    for (int round = 0; round < 2; ++round) {
        selector->newDirectoryButton().click();
        drain();
        dialogs::PopupEditBox* prompt = selector->newDirectoryPopup();
        ASSERT_NE(prompt, nullptr);
        prompt->finish("made");
        drain();
        EXPECT_EQ(selector->newDirectoryPopup(), nullptr);
        EXPECT_EQ(names(), (std::vector<std::string>{"made", "a.txt"})) << "round " << round;
        EXPECT_EQ(root->children.size(), windowsBefore) << "no message box";
    }
    EXPECT_TRUE(std::filesystem::is_directory(tree / "made"));
}

TEST_F(FileSelectorWindowTest, ANameThatCannotBeCreatedShowsTheErrorBoxAndKeepsTheGrid) {
    open(tree.path());
    const std::size_t windowsBefore = root->children.size();
    for (const char* name : {"../escape", "missing/child"}) {
        selector->promptNewDirectory();
        selector->newDirectoryPopup()->finish(name);
        drain();
        EXPECT_TRUE(selector->entries().empty()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(tree / "../escape"));
    EXPECT_GT(root->children.size(), windowsBefore);
}

TEST_F(FileSelectorWindowTest, APressOnACellSelectsIt) {
    tree.file("a.txt");
    open(tree.path());
    gui::FileSelectorEntry& a = entry("a.txt");
    settle();
    // The icon area of the cell, away from its label button.
    press(a.cell->cachedPosition + Vec2f{10.0f, 10.0f});
    EXPECT_TRUE(a.selected);
    EXPECT_EQ(selector->summaryText().getText(), "a.txt");
}

}  // namespace
