#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cards/video_merger/card_video_merger.h"
#include "gui/file_selector/file_selector_test_support.h"
#include "gui/layout/layout_contract.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "support/layout_contract_check.h"
#include "support/test_media.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"

namespace {

class MergerCardTest : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        shipLayout(std::string(VideoMergerLayout));
        contracts.add(videoMergerLayoutContract());
        test_support::installLayoutContractCheck(contracts);
    }
    void TearDown() override {
        if (slot) slot->close();
        slot.reset();
        gui::setLayoutFetchObserver({});
        gui_test::FileSelectorFixture::TearDown();
    }

    VideoMergerHost host() {
        VideoMergerHost h;
        h.runner = runner;
        h.translate = [](std::string_view key) { return std::string(key); };
        h.pickerHost.mainWidget = root.get();
        return h;
    }

    CardVideoMerger& open() {
        openVideoMergerWindow(*root, host(), slot);
        return *slot->card;
    }

    static void choose(CardVideoMerger::FootageRow& row, const std::string& path) {
        row.file.setPath(path, std::nullopt, row.picker.lock());
    }

    std::vector<std::string> notificationTexts() {
        std::vector<std::string> texts;
        if (Shared<gui::Widget> list = mainWindow().notificationList.lock())
            for (const auto& child : list->children)
                if (auto* toast = dynamic_cast<gui::Notification*>(child.get()))
                    texts.push_back(std::string(toast->messageText()->getText()));
        return texts;
    }

    // Polls the runner until the progress text satisfies `done` or a minute passes.
    template <class Pred>
    void pollUntil(CardVideoMerger& card, Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done(card.progressText().getText()) && std::chrono::steady_clock::now() < deadline) {
            runner->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    gui::LayoutContracts contracts;
    Shared<co::TaskRunner> runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    uniqptr<VideoMergerWindowHandle> slot;
    gui_test::TempTree files;
};

TEST_F(MergerCardTest, RowsDecideTheMergeButtonAndTheTarget) {
    CardVideoMerger& card = open();
    EXPECT_FALSE(card.mergeButton().isEnabled()) << "no rows yet";

    for (int i = 0; i < 3; ++i) card.addRow();
    auto row = [&](int i) -> CardVideoMerger::FootageRow& { return *std::next(card.rows().begin(), i); };
    const std::string a = files.file("match/part1.mp4");
    files.dir("other");
    const std::string b = files.file("other/part2.mp4");
    const std::string c = files.file("other/part3.mp4");

    choose(row(0), a);
    EXPECT_TRUE(notificationTexts().empty()) << "empty rows are never duplicates";
    EXPECT_FALSE(card.mergeButton().isEnabled());
    EXPECT_EQ(card.targetDirectory().absolutePath, files / "match");

    // The same file twice: the later row is emptied, with one notification.
    choose(row(1), a);
    EXPECT_EQ(notificationTexts(), std::vector<std::string>{"VIDEO_MERGER.VIDEOS_ARE_THE_SAME"});
    EXPECT_TRUE(row(1).file.absolutePath.empty());
    EXPECT_EQ(row(0).file.absolutePath, a);
    EXPECT_FALSE(card.mergeButton().isEnabled());

    choose(row(1), b);
    EXPECT_FALSE(card.mergeButton().isEnabled()) << "the third row is still empty";
    choose(row(2), c);
    EXPECT_TRUE(card.mergeButton().isEnabled());
    EXPECT_EQ(card.targetDirectory().absolutePath, files / "match") << "only the first row moves the target";

    // Removing a row leaves the button as validation left it.
    card.removeLastRow();
    EXPECT_EQ(card.rows().size(), 2u);
    EXPECT_TRUE(card.mergeButton().isEnabled());
}

TEST_F(MergerCardTest, ProgressTexts) {
    CardVideoMerger& card = open();
    struct Case {
        MergeProgress progress;
        std::string text;
        bool enabledAfter;
    };
    MergeProgress quarter;
    quarter.progress = 12.0f / 48.0f;
    MergeProgress almost;
    almost.progress = 0.999f;
    MergeProgress failed;
    failed.done = true, failed.failed = true, failed.message = std::string(200, 'x');
    MergeProgress ok;
    ok.done = true;
    for (const Case& c : {Case{quarter, "25%", false}, Case{almost, "99%", false},
                          Case{failed, "Error: " + std::string(92, 'x'), true}, Case{ok, "Success", true}}) {
        card.mergeButton().setEnabled(false);
        card.showProgress(c.progress);
        EXPECT_EQ(card.progressText().getText(), c.text);
        EXPECT_EQ(card.mergeButton().isEnabled(), c.enabledAfter) << c.text;
    }
}

TEST_F(MergerCardTest, MergesIntoTheFirstFilesFolderAndReopeningStopsTheRunningMerge) {
    const std::string source = test_media::videoMp4();
    ASSERT_FALSE(source.empty());
    files.dir("cam");
    const std::string a = files / "cam/a.mp4";
    const std::string b = files / "cam/b.mp4";
    std::filesystem::copy_file(source, a);
    std::filesystem::copy_file(source, b);

    CardVideoMerger& card = open();
    card.addRow();
    card.addRow();
    choose(*card.rows().begin(), a);
    choose(*std::next(card.rows().begin()), b);
    ASSERT_TRUE(card.mergeButton().isEnabled());
    card.startMerge();
    EXPECT_FALSE(card.mergeButton().isEnabled());
    pollUntil(card, [](const std::string& text) { return text == "Success" || text.starts_with("Error"); });
    EXPECT_EQ(card.progressText().getText(), "Success");
    EXPECT_TRUE(card.mergeButton().isEnabled());
    EXPECT_TRUE(std::filesystem::exists(files / "cam/ab_merged1000.mp4"));

    // Reopened while a merge runs: the old card stops and finishes it, the new one starts empty.
    card.startMerge();
    CardVideoMerger& fresh = open();
    EXPECT_TRUE(fresh.rows().empty());
    EXPECT_FALSE(fresh.hasMerger());
    runner->poll();
    EXPECT_TRUE(std::filesystem::exists(files / "cam/ab_merged1001.mp4"));
}

}  // namespace
