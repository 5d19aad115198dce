// The popup base: the closing sequence, which window requests close it, deferred closes and the
// window's removal with the popup.

#include <gtest/gtest.h>

#include "gui/root.h"
#include "gui/popups/popup_test_support.h"

namespace {

using gui_test::PopupFixture;
using gui_test::RecordingPopup;

class PopupTest : public PopupFixture {
protected:
    uniqptr<RecordingPopup> openPopup(gui::PopupOptions options = {}, std::string title = "TITLE") {
        auto popup = std::make_unique<RecordingPopup>(*backdrop, log, options, std::move(title));
        popup->closedSignal.connect(closed, [this] { log.push_back("signal"); });
        popup->onDone = [this] { log.push_back("done"); };
        frame();
        return popup;
    }

    std::vector<std::string> log;
    SignalConnection<> closed;
};

TEST_F(PopupTest, OpensItsWindowOnTheTopWidgetAndReturnsTheContent) {
    auto popup = openPopup();
    gui::Window* window = popup->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(root->children.back().get(), window) << "above everything that was there";
    EXPECT_EQ(popup->content, window->getContent());
    EXPECT_TRUE(window->hasTitleBar());
    EXPECT_TRUE(window->consumesOutsideClick()) << "dismissable swallows the dismissing press";
}

TEST_F(PopupTest, AUserCloseRunsSignalHookThenDoneAndAProgrammaticCloseSkipsTheSignal) {
    auto popup = openPopup();
    click(*popup->window()->closeButton());
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"signal", "hook", "done"}));

    log.clear();
    popup->close();
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "done"})) << "close keeps no state and runs again";
}

TEST_F(PopupTest, WindowRequestsFollowTheDismissableAndClosableOptions) {
    enum class Request { CloseButton, Escape, OutsidePress };
    struct Case {
        bool dismissable;
        bool closable;
        Request request;
        bool closes;
        int backdropPresses;
    };
    const Case cases[] = {
        {true, true, Request::CloseButton, true, 0},   {true, true, Request::Escape, true, 0},
        {true, true, Request::OutsidePress, true, 0},  {false, true, Request::CloseButton, true, 0},
        {false, true, Request::Escape, false, 0},      {false, true, Request::OutsidePress, false, 1},
        {true, false, Request::CloseButton, false, 0}, {true, false, Request::Escape, false, 0},
        {true, false, Request::OutsidePress, false, 0}, {false, false, Request::OutsidePress, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dismissable " << c.dismissable << " closable " << c.closable
                                        << " request " << static_cast<int>(c.request));
        log.clear();
        backdropPresses = 0;
        auto popup = openPopup({c.dismissable, c.closable});
        switch (c.request) {
            case Request::CloseButton: click(*popup->window()->closeButton()); break;
            case Request::Escape: pressEscape(); break;
            case Request::OutsidePress: clickAt(Outside); break;
        }
        drain();
        EXPECT_EQ(!log.empty(), c.closes);
        if (c.closes) {
            EXPECT_EQ(log.front(), "signal");
        }
        EXPECT_EQ(backdropPresses, c.backdropPresses) << "a dismissing press does not reach what lies below";
    }
}

TEST_F(PopupTest, WithoutATitleThereIsNoTitleBarYetAnOutsidePressStillDismisses) {
    auto popup = openPopup({}, "");
    EXPECT_FALSE(popup->window()->hasTitleBar());
    EXPECT_EQ(popup->window()->closeButton(), nullptr);
    clickAt(Outside);
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"signal", "hook", "done"}));
}

TEST_F(PopupTest, DestroyingThePopupRemovesItsWindow) {
    auto popup = openPopup();
    Weak<gui::Widget> window = popup->window()->weak_from_this();
    popup.reset();
    EXPECT_TRUE(window.expired());
    EXPECT_EQ(root->children.back(), backdrop);
}

TEST_F(PopupTest, OnDoneThatDestroysThePopupEndsTheSequenceSafely) {
    uniqptr<RecordingPopup> popup = openPopup();
    popup->onDone = [&] { popup.reset(); };
    pressEscape();
    drain();
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(root->children.back(), backdrop);
}

TEST_F(PopupTest, AClosedPopupWithoutOnDoneStaysOnScreen) {
    auto popup = openPopup();
    popup->onDone = nullptr;
    pressEscape();
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"signal", "hook"}));
    EXPECT_NE(popup->window(), nullptr);
    pressEscape();
    drain();
    EXPECT_EQ(log.size(), 4u) << "it can close again";
}

TEST_F(PopupTest, ADeferredCloseRunsAtTheNextTickUnlessThePopupIsGone) {
    auto popup = openPopup();
    popup->closeDeferred();
    EXPECT_TRUE(log.empty()) << "never at once";
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "done"}));

    log.clear();
    popup->closeDeferred();
    popup.reset();
    tick();
    EXPECT_TRUE(log.empty());
}

TEST_F(PopupTest, ADeferredCloseWithoutAWindowDoesNothing) {
    auto popup = openPopup();
    popup->window()->removeFromParent();
    popup->closeDeferred();
    tick();
    EXPECT_TRUE(log.empty());
}

TEST_F(PopupTest, OpeningUnderADetachedParentRaises) {
    auto orphan = std::make_shared<gui_test::TestWidget>(nullptr);
    EXPECT_THROW(RecordingPopup(*orphan, log), std::bad_weak_ptr);
}

}  // namespace
