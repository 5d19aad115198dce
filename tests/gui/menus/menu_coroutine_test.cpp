// Awaiting a menu's answer and a text popup's text from coroutines on the main runner, and what
// a cancelled wait leaves behind.

#include <optional>
#include <string>

#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "menu_test_support.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"

namespace {

using gui::ContextMenu;

class MenuCoroutineTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    }
    void TearDown() override {
        scope.reset();
        runner->poll();
        runner.reset();
        popup.reset();
        MenuFixture::TearDown();
    }

    co::Task<void> awaitMenu(ContextMenu& menu) {
        co::Task<u32> waiting = menu.onSubmitCoro(*runner);
        const u32 id = co_await std::move(waiting);
        chosen = id;
    }

    co::Task<void> awaitText() {
        co::Task<std::string> waiting = popup->onSubmitCoro(*runner);
        std::string text = co_await std::move(waiting);
        typed = std::move(text);
    }

    void drain() {
        for (int i = 0; i < 3; ++i) {
            runPosted();
            runner->poll();
        }
    }

    Shared<co::TaskRunner> runner;
    uniqptr<WatcherMaster> scope = std::make_unique<WatcherMaster>();
    gui::WidgetHandle handle;
    std::optional<u32> chosen;
    std::optional<std::string> typed;
    uniqptr<dialogs::PopupEditBox> popup;
};

TEST_F(MenuCoroutineTest, TheAwaitedMenuCompletesWithTheChosenIdOrZero) {
    auto menu = ContextMenu::create(handle, *root, ContextMenu::Params{.position = {100, 100}, .width = 100});
    menu->addButton(5, "Five", false, {});
    co::TaskRunner::spawn(runner, *scope, awaitMenu(*menu));
    runner->poll();
    settle();
    clickAt(centreOf(*menu->entries()[0].button));
    drain();
    EXPECT_EQ(chosen, 5u);

    chosen.reset();
    auto dismissed = ContextMenu::create(handle, *root, ContextMenu::Params{.position = {100, 100}, .width = 100});
    co::TaskRunner::spawn(runner, *scope, awaitMenu(*dismissed));
    runner->poll();
    settle();
    clickAt({700, 500});
    drain();
    EXPECT_EQ(chosen, 0u);
}

TEST_F(MenuCoroutineTest, AMenuReplacedThroughItsHandleLeavesTheWaitUntilItIsCancelled) {
    auto menu = ContextMenu::create(handle, *root, std::nullopt);
    co::TaskRunner::spawn(runner, *scope, awaitMenu(*menu));
    runner->poll();
    auto next = ContextMenu::create(handle, *root, std::nullopt);
    drain();
    EXPECT_FALSE(chosen.has_value());
    scope->cancelAll();
    drain();
    EXPECT_FALSE(chosen.has_value());
}

TEST_F(MenuCoroutineTest, TheAwaitedTextArrivesAfterThePopupHasClosed) {
    popup = std::make_unique<dialogs::PopupEditBox>(*root, dialogs::PopupEditBox::Params{.maxLength = 20, .title = "NAME"});
    bool closed = false;
    popup->onDone = [&closed] { closed = true; };
    co::TaskRunner::spawn(runner, *scope, awaitText());
    runner->poll();
    popup->finish("Left wing");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(typed.has_value());
    drain();
    EXPECT_EQ(typed, "Left wing");
}

}  // namespace
