#include "gui/popups/message_box.h"

#include "gui/popups/dialog_box.h"
#include "util/co/coro.h"
#include "util/co/watcher.h"

namespace gui {

namespace {

DialogBox& showBox(Widget& anchor, NotificationTitle title, std::string_view text,
                   std::vector<DialogBox::Button> buttons) {
    Widget* top = anchor.getTopWidget();
    if (!top) throw std::bad_weak_ptr();
    Shared<Widget> topRef = top->shared_from_this();
    auto box = std::make_shared<DialogBox>(topRef, title, text, std::move(buttons));
    box->init();
    topRef->addChild(box);
    return *box;
}

}  // namespace

void createMessageBox(Widget& anchor, WatcherMaster& watcherMaster, NotificationTitle title, std::string_view text) {
    DialogBox& box = showBox(anchor, title, text, {{"OK", "OK"}});
    // Stored inside the box, so the box outlives every call of it.
    box.setOnButton(watcherMaster, [&box](std::string_view) { box.removeFromParent(); });
}

void createMessageBoxYesNo(Widget& anchor, WatcherMaster& watcherMaster, Func<void(bool)> onResult,
                           const MessageBoxYesNoParams& params) {
    DialogBox& box = showBox(anchor, params.title, params.text, {{"YES", params.yesLabel}, {"NO", params.noLabel}});
    box.setOnButton(watcherMaster, [weak = box.weak_from_this(), watcher = watcherMaster.makeWatcher(),
                                    onResult = std::move(onResult)](std::string_view key) mutable {
        if (watcher->isValid() && onResult) onResult(key == "YES");
        if (Shared<Widget> held = weak.lock()) held->removeFromParent();
        weak.reset();
    });
}

co::Task<bool> createMessageBoxYesNoCoro(Widget& anchor, co::TaskRunner& runner, MessageBoxYesNoParams params) {
    WatcherMaster scope;
    Func<void(ResultFunction<bool>)> producer = [&anchor, &scope, &params](ResultFunction<bool> done) {
        createMessageBoxYesNo(anchor, scope, std::move(done), params);
    };
    // Made apart from the await: no temporaries inside a co_await expression.
    co::Task<bool> question = co::await_callback<bool>(runner, std::move(producer));
    const bool answer = co_await std::move(question);
    co_return answer;
}

co::Task<bool> createMessageBoxYesNoCoro(Widget& anchor, co::TaskRunner& runner, NotificationTitle title,
                                         std::string_view text) {
    MessageBoxYesNoParams params;
    params.title = title;
    params.text = text;
    co::Task<bool> question = createMessageBoxYesNoCoro(anchor, runner, std::move(params));
    const bool answer = co_await std::move(question);
    co_return answer;
}

}  // namespace gui
