// Notifications: the toast's countdown and end, the window's column, the log line, the root's
// signal and the buttons.

#include <gtest/gtest.h>

#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/popups/popup_test_support.h"
#include "support/log_capture.h"
#include "util/signal.h"

namespace {

using gui::Notification;
using gui::NotificationTitle;

class NotificationTest : public gui_test::PopupFixture {
protected:
    gui::Flow& column() {
        Shared<gui::Widget> list = mainWindow().notificationList.lock();
        EXPECT_NE(list, nullptr);
        return static_cast<gui::Flow&>(*list);
    }
    std::string title(Notification& toast) { return toast.titleText()->getText(); }
    // Ticks with a drawn frame between them, as the program runs.
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            tick();
            frame();
        }
    }
};

TEST_F(NotificationTest, ATitleCountsDownTheLastThreeSecondsAndTheToastGoesAtTick480) {
    Weak<gui::Widget> toast = gui::notify(*backdrop, NotificationTitle::SUCCESS, "Saved")->weak_from_this();
    auto& n = static_cast<Notification&>(*toast.lock());
    EXPECT_EQ(title(n), "NOTIFICATION_TITLE.SUCCESS");
    run(300);
    EXPECT_EQ(n.ticksLeft(), 180u);
    EXPECT_EQ(title(n), "NOTIFICATION_TITLE.SUCCESS") << "no prefix with 181 left at the last title update";
    run(1);
    EXPECT_EQ(title(n), "[3] NOTIFICATION_TITLE.SUCCESS");
    run(60);
    EXPECT_EQ(title(n), "[2] NOTIFICATION_TITLE.SUCCESS");
    run(59);
    EXPECT_EQ(n.ticksLeft(), 60u);
    EXPECT_EQ(n.scale(), 1.0f) << "the closing steps start with this tick, at progress 0";
    run(1);
    EXPECT_EQ(title(n), "[1] NOTIFICATION_TITLE.SUCCESS");
    run(30);
    EXPECT_LT(n.scale(), 1.0f);
    run(15);
    EXPECT_GT(n.offsetX(), 100.0f) << "sliding out to the right";
    run(13);
    EXPECT_FALSE(toast.expired());
    EXPECT_EQ(n.ticksLeft(), 1u);
    run(1);
    EXPECT_TRUE(toast.expired()) << "removed on the 480th tick";
    EXPECT_TRUE(column().children.empty());
}

TEST_F(NotificationTest, WithAnimationsOffEveryStepJumps) {
    root->setAnimationsDisabled(true);
    Notification* n = gui::notify(*backdrop, NotificationTitle::INFO, "Jump");
    EXPECT_EQ(n->scale(), 1.0f);
    EXPECT_EQ(n->offsetX(), 0.0f);
    EXPECT_EQ(n->tilt(), 0.0f);
    EXPECT_EQ(column().marginTop, 8.0f);
    run(419);
    EXPECT_EQ(n->scale(), 1.0f);
    run(1);
    EXPECT_EQ(n->ticksLeft(), 60u);
    EXPECT_EQ(n->scale(), 0.5f);
    EXPECT_FLOAT_EQ(n->tilt(), 0.1f);
    EXPECT_EQ(n->offsetX(), 500.0f);
}

TEST_F(NotificationTest, AppearsWithAnElasticSwingAndTheColumnSlidesIn) {
    Notification* n = gui::notify(*backdrop, NotificationTitle::INFO, "Appear");
    run(1);
    EXPECT_GT(n->offsetX(), 0.0f);
    EXPECT_LT(column().marginTop, 8.0f) << "starts shifted up by the toast's height";
    run(120);
    EXPECT_EQ(n->scale(), 1.0f);
    EXPECT_EQ(n->offsetX(), 0.0f);
    EXPECT_EQ(n->tilt(), 0.0f);
    EXPECT_EQ(column().marginTop, 8.0f);
}

TEST_F(NotificationTest, NewestToastIsOnTopAndTheColumnAboveEverythingElse) {
    Notification* first = gui::notify(*backdrop, NotificationTitle::ERROR, "Same");
    add(*root, {}, {10, 10});
    Notification* second = gui::notify(*backdrop, NotificationTitle::ERROR, "Same");
    ASSERT_EQ(column().children.size(), 2u) << "nothing is merged";
    EXPECT_EQ(column().children[0].get(), second);
    EXPECT_EQ(column().children[1].get(), first);
    EXPECT_EQ(root->children.back().get(), &column());
    run(2);
    EXPECT_EQ(first->dimensions.x, 500.0f);
    EXPECT_GT(first->dimensions.y, 40.0f) << "as high as the title and the message";
}

TEST_F(NotificationTest, LogsTheTextAtTheKindsLevelAndEmitsTheRootSignal) {
    std::vector<std::pair<NotificationTitle, bool>> emitted;
    SignalConnection<NotificationTitle, bool> listener;
    root->onNotification->connect(listener, [&](NotificationTitle t, bool silent) { emitted.emplace_back(t, silent); });
    LogCapture capture;
    gui::notify(*backdrop, NotificationTitle::WARNING, "disk almost full");
    gui::notify(*backdrop, NotificationTitle::ERROR, "");
    gui::NotificationParams silent;
    silent.title = NotificationTitle::QUESTION;
    silent.text = "quiet";
    silent.silent = true;
    gui::notifyWidget(*backdrop, silent);
    gui::notify(*backdrop, static_cast<NotificationTitle>(7), "unknown kind");
    const std::string log = capture.take();
    // The line's level tag and its text (colour codes may lie between them).
    auto lineWith = [&log](std::string_view text) {
        const std::size_t at = log.find(text);
        if (at == std::string::npos) return std::string();
        const std::size_t start = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
        return log.substr(start, log.find('\n', at) - start);
    };
    EXPECT_NE(lineWith("GUI Notification: disk almost full").find(" [WARN]"), std::string::npos) << log;
    EXPECT_NE(lineWith("GUI Notification: \n").find("[ERROR]"), std::string::npos) << log;
    EXPECT_NE(lineWith("GUI Notification: quiet").find(" [INFO]"), std::string::npos) << log;
    EXPECT_EQ(log.find("unknown kind"), std::string::npos) << "a kind outside the five is not logged";
    ASSERT_EQ(emitted.size(), 4u);
    EXPECT_EQ(emitted[0], std::make_pair(NotificationTitle::WARNING, false));
    EXPECT_EQ(emitted[2], std::make_pair(NotificationTitle::QUESTION, true)) << "a silent one still shows and emits";
    EXPECT_EQ(column().children.size(), 4u);
}

TEST_F(NotificationTest, TheCloseButtonEndsTheToastAndTheColumnClosesTheGapOfTheTopmost) {
    root->setAnimationsDisabled(true);
    Notification* lower = gui::notify(*backdrop, NotificationTitle::INFO, "lower");
    Weak<gui::Widget> upper = gui::notify(*backdrop, NotificationTitle::INFO, "upper")->weak_from_this();
    run(1);
    root->setAnimationsDisabled(false);
    click(*static_cast<Notification&>(*upper.lock()).closeButton());
    run(3);
    EXPECT_TRUE(upper.expired());
    ASSERT_EQ(column().children.size(), 1u);
    EXPECT_GT(column().marginTop, 8.0f) << "the toasts below slide up";
    run(25);
    EXPECT_EQ(column().marginTop, 8.0f);

    Notification* newest = gui::notify(*backdrop, NotificationTitle::INFO, "newest");
    run(40);
    click(*lower->closeButton());
    drain();
    EXPECT_EQ(column().children.size(), 1u);
    EXPECT_EQ(column().marginTop, 8.0f) << "a toast below the top goes without motion";
    EXPECT_EQ(column().children.front().get(), newest);
}

TEST_F(NotificationTest, TheActionButtonRunsItsCallbackWhileItsOwnerLivesAndClosesEitherWay) {
    for (bool ownerAlive : {true, false}) {
        SCOPED_TRACE(ownerAlive);
        auto owner = std::make_unique<WatcherMaster>();
        int calls = 0;
        gui::NotificationParams params;
        params.title = NotificationTitle::INFO;
        params.text = "Session expired";
        params.button = gui::NotificationButton{"Log in", owner->makeWatcher(),
                                                std::make_shared<Func<void()>>([&] { ++calls; })};
        Weak<gui::Widget> toast = gui::notifyWidget(*backdrop, params)->weak_from_this();
        EXPECT_FALSE(params.button.has_value()) << "moved out";
        run(1);
        if (!ownerAlive) owner.reset();
        click(*static_cast<Notification&>(*toast.lock()).actionButton());
        drain();
        EXPECT_EQ(calls, ownerAlive ? 1 : 0);
        EXPECT_TRUE(toast.expired());
    }
}

TEST_F(NotificationTest, NotifyAltTurnsStandardExceptionsIntoErrorToasts) {
    Func<void()> fine = [] {};
    EXPECT_FALSE(gui::notifyAlt(*backdrop, fine));
    EXPECT_TRUE(mainWindow().notificationList.expired()) << "nothing shown";

    Func<void()> failing = [] { throw std::runtime_error("Cannot open file"); };
    EXPECT_TRUE(gui::notifyAlt(*backdrop, failing));
    ASSERT_EQ(column().children.size(), 1u);
    auto& toast = static_cast<Notification&>(*column().children.front());
    EXPECT_EQ(toast.messageText()->getText(), "Cannot open file");
    EXPECT_EQ(toast.colour(), (Vec3f{0.925f, 0.319f, 0.286f}));

    Func<void()> other = [] { throw 42; };
    EXPECT_THROW(gui::notifyAlt(*backdrop, other), int);
}

TEST(NotificationTitleLine, PrefixesAndTheByteLimitCutAtACodePoint) {
    EXPECT_EQ(Notification::countdownPrefix(181), "");
    EXPECT_EQ(Notification::countdownPrefix(180), "[3] ");
    EXPECT_EQ(Notification::countdownPrefix(179), "[2] ");
    EXPECT_EQ(Notification::countdownPrefix(59), "[0] ");
    const std::string longTitle(251, 'a');
    EXPECT_EQ(Notification::titleLine(180, longTitle).size(), 255u);
    // "é" is two bytes: after 249 letters it ends at byte 255 exactly; after 250 it would be split.
    EXPECT_EQ(Notification::titleLine(180, std::string(249, 'a') + "é"), "[3] " + std::string(249, 'a') + "é");
    EXPECT_EQ(Notification::titleLine(180, std::string(250, 'a') + "é"), "[3] " + std::string(250, 'a'));
    EXPECT_EQ(Notification::titleLine(180, std::string(251, 'a') + "é").size(), 255u);
    EXPECT_EQ(Notification::titleLine(180, std::string(251, 'a') + "é"), "[3] " + std::string(251, 'a'));
}

TEST(NotificationKinds, TableOfKeysIconsAndColours) {
    float rgb[3] = {-1, -1, -1};
    EXPECT_EQ(gui::notificationTitleKey(NotificationTitle::WARNING, rgb), "NOTIFICATION_TITLE.WARNING");
    EXPECT_FLOAT_EQ(rgb[1], 0.676f);
    EXPECT_EQ(gui::notificationIcon(NotificationTitle::QUESTION), "icons/question.webp");
    EXPECT_EQ(gui::notificationTitleKey(static_cast<NotificationTitle>(5), nullptr), "");
}

}  // namespace
