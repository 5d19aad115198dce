// Dialog boxes and message boxes: answers by key, the box's removal, the capture of input, the
// backdrop blur and the awaited yes/no question.

#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>

#include "gui/popups/dialog_box.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/text.h"
#include "gui/popups/popup_test_support.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"

namespace {

using gui::DialogBox;
using gui::NotificationTitle;

class MessageBoxTest : public gui_test::PopupFixture {
protected:
    // The dialog boxes on the root, oldest first.
    std::vector<DialogBox*> boxes() {
        std::vector<DialogBox*> found;
        for (const Shared<gui::Widget>& child : root->children) {
            if (child->getType() == gui::WidgetType::DialogBox) found.push_back(static_cast<DialogBox*>(child.get()));
        }
        return found;
    }
    DialogBox& onlyBox() {
        auto all = boxes();
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    void answer(DialogBox& box, std::size_t index) {
        frame();
        click(*box.buttons().at(index).widget);
        drain();
    }

    WatcherMaster owner;
};

TEST_F(MessageBoxTest, YesNoAnswersByKeyAndRemovesTheBox) {
    struct Case {
        std::size_t button;
        bool expected;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        std::vector<bool> answers;
        gui::MessageBoxYesNoParams params;
        params.text = "Remove the tags?";
        params.yesLabel = "MEDIA_LIST.ANALYSIS_REUSE_SUGGESTION.YES";
        params.noLabel = "MEDIA_LIST.ANALYSIS_REUSE_SUGGESTION.NO";
        gui::createMessageBoxYesNo(*backdrop, owner, [&](bool yes) { answers.push_back(yes); }, params);
        DialogBox& box = onlyBox();
        EXPECT_EQ(box.buttons()[0].key, "YES") << "own labels keep the keys";
        EXPECT_EQ(box.buttons()[1].label, "MEDIA_LIST.ANALYSIS_REUSE_SUGGESTION.NO");
        answer(box, c.button);
        EXPECT_EQ(answers, (std::vector<bool>{c.expected}));
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(MessageBoxTest, AnInformationBoxGoesWithItsAnswer) {
    gui::createMessageBox(*backdrop, owner, NotificationTitle::ERROR, "Cannot read the file");
    DialogBox& box = onlyBox();
    ASSERT_EQ(box.buttons().size(), 1u);
    EXPECT_EQ(box.buttons()[0].key, "OK");
    EXPECT_EQ(box.window()->titleText()->getText(), "NOTIFICATION_TITLE.ERROR");
    answer(box, 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MessageBoxTest, AQuestionBoxShowsTheInfoTitle) {
    gui::createMessageBox(*backdrop, owner, NotificationTitle::QUESTION, "?");
    EXPECT_EQ(onlyBox().window()->titleText()->getText(), "NOTIFICATION_TITLE.INFO");
    EXPECT_FALSE(onlyBox().window()->closeButton()->isVisible()) << "no close button";
}

TEST_F(MessageBoxTest, TwoBoxesAreBothShownTheLaterOnTop) {
    gui::createMessageBox(*backdrop, owner, NotificationTitle::INFO, "first");
    gui::createMessageBox(*backdrop, owner, NotificationTitle::INFO, "second");
    auto all = boxes();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(root->children.back().get(), all[1]);
}

TEST_F(MessageBoxTest, TheBoxTakesEveryEventAndEscapeOrOutsidePressesNeverAnswer) {
    int answers = 0;
    gui::MessageBoxYesNoParams params;
    params.text = "Leave?";
    gui::createMessageBoxYesNo(*backdrop, owner, [&](bool) { ++answers; }, params);
    frame();
    clickAt(Outside);
    pressEscape();
    drain();
    EXPECT_EQ(backdropPresses, 0) << "what lies behind gets nothing";
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(boxes().size(), 1u);

    // A notification added after the box still sees events.
    gui::Notification* toast = gui::notify(*backdrop, NotificationTitle::INFO, "still reachable");
    frame();
    EXPECT_TRUE(press(centreOf(*toast->closeButton())));
}

TEST_F(MessageBoxTest, WhenTheOwnerIsGoneTheBoxStopsAnsweringAndGoesAway) {
    int answers = 0;
    auto gone = std::make_unique<WatcherMaster>();
    gui::MessageBoxYesNoParams params;
    params.text = "Overwrite?";
    gui::createMessageBoxYesNo(*backdrop, *gone, [&](bool) { ++answers; }, params);
    DialogBox& box = onlyBox();
    frame();
    const Vec2f yes = centreOf(*box.buttons()[0].widget);
    gone.reset();
    drain();
    EXPECT_TRUE(boxes().empty()) << "it would block the window for good";
    clickAt(yes);
    drain();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(backdropPresses, 1) << "input reaches the window again";
}

TEST_F(MessageBoxTest, TwoButtonsWithOneKeyBothReportItAndZeroButtonsWaitForTheOwner) {
    auto box = std::make_shared<DialogBox>(root, NotificationTitle::WARNING, "Same key",
                                           std::vector<DialogBox::Button>{{"GO", "GO_BACK"}, {"GO", "CREATE_MONTAGE", true}});
    box->init();
    root->addChild(box);
    std::vector<std::string> keys;
    box->setOnButton(owner, [&](std::string_view key) { keys.emplace_back(key); });
    EXPECT_FALSE(box->buttons()[0].accent);
    EXPECT_TRUE(box->buttons()[1].accent);
    answer(*box, 0);
    answer(*box, 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"GO", "GO"}));
    EXPECT_EQ(boxes().size(), 1u) << "the box never removes itself";

    auto empty = std::make_shared<DialogBox>(root, NotificationTitle::INFO, "Wait", std::vector<DialogBox::Button>{});
    empty->init();
    root->addChild(empty);
    tick(100);
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(MessageBoxTest, TheBackdropBlurGrowsTowardsTwelveWithoutReachingIt) {
    gui::createMessageBox(*backdrop, owner, NotificationTitle::INFO, "blur");
    DialogBox& box = onlyBox();
    EXPECT_EQ(box.blurStrength(), 0u) << "no blur in the first frame";
    tick();
    EXPECT_EQ(box.blurStrength(), 1u);
    tick(23);
    EXPECT_EQ(box.blurStrength(), 11u);
    tick(500);
    EXPECT_EQ(box.blurStrength(), 11u);
}

class MessageBoxCoroTest : public MessageBoxTest {
protected:
    void SetUp() override {
        MessageBoxTest::SetUp();
        runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    }
    void TearDown() override {
        scope.reset();
        runner->poll();
        runner.reset();
        MessageBoxTest::TearDown();
    }

    co::Task<void> askAndRecord() {
        co::Task<bool> question =
            gui::createMessageBoxYesNoCoro(*backdrop, *runner, NotificationTitle::QUESTION, "Switch the workspace?");
        const bool yes = co_await std::move(question);
        result = yes;
    }

    void ask() {
        co::TaskRunner::spawn(runner, *scope, askAndRecord());
        runner->poll();
    }

    Shared<co::TaskRunner> runner;
    uniqptr<WatcherMaster> scope = std::make_unique<WatcherMaster>();
    std::optional<bool> result;
};

TEST_F(MessageBoxCoroTest, TheAwaitedQuestionCompletesWithTheAnswer) {
    for (const auto& [button, expected] : {std::pair<std::size_t, bool>{0, true}, {1, false}}) {
        result.reset();
        ask();
        DialogBox& box = onlyBox();
        EXPECT_EQ(box.buttons()[0].label, "YES");
        EXPECT_EQ(box.buttons()[1].label, "NO");
        EXPECT_FALSE(result.has_value());
        answer(box, button);
        runner->poll();
        EXPECT_EQ(result, expected);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(MessageBoxCoroTest, ACancelledQuestionGivesNoAnswerAndItsBoxGoes) {
    ask();
    ASSERT_EQ(boxes().size(), 1u);
    scope->cancelAll();
    runner->poll();
    drain();
    EXPECT_FALSE(result.has_value()) << "never false on that account";
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
