// Showing notifications: the log line, the window's column of toasts, the root's notification
// signal, and the column's slide when a toast comes or the topmost one goes.

#include <exception>

#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "util/lerp.h"
#include "util/log.h"
#include "util/signal.h"

namespace gui {

namespace {

constexpr u32 ColumnTimerKey = 0;
constexpr float ColumnTopMargin = 8.0f;

log::Level levelOf(NotificationTitle title) {
    switch (title) {
        case NotificationTitle::WARNING: return log::Warn;
        case NotificationTitle::ERROR: return log::Error;
        default: return log::Info;
    }
}

bool isKnownKind(NotificationTitle title) { return static_cast<u32>(title) <= static_cast<u32>(NotificationTitle::QUESTION); }

// The window's column, made on the first notification and kept for the window's lifetime.
Flow& columnOf(PhysicalWindow& window, Widget& top) {
    if (Shared<Widget> existing = window.notificationList.lock()) return static_cast<Flow&>(*existing);
    auto column = makeChild<Flow>(top);
    window.notificationList = column;
    column->setDirection(FlowDirection::Down);
    column->setAlignHoriz(AlignHoriz::Right);
    column->setMarginRight(16.0f);
    column->setSpacing(16.0f);
    column->setMarginTop(16.0f);
    return *column;
}

// The toast's end: the column closes the gap (sliding when it was the topmost toast) and lets
// the toast go, which destroys it.
void removeToast(Widget& column, Notification& toast) {
    column.markDirty();
    PhysicalWindow* window = column.getPhysicalWindow();
    if (window && !column.children.empty() && column.children.front().get() == &toast) {
        const float height = toast.dimensions.y;
        // Timers of the column end with it, so the step may refer to it plainly.
        window->addTimer(&column, Easing::OutQuad, 20, [&column, height](float t) {
            column.setMarginTop(interpolate(t, height, ColumnTopMargin));
        }, ColumnTimerKey, false);
    }
    toast.removeFromParent();
}

}  // namespace

Notification* notifyWidget(Widget& anchor, NotificationParams& params) {
    if (isKnownKind(params.title)) log::write(levelOf(params.title), "GUI Notification: {}", params.text);
    PhysicalWindow* window = anchor.getPhysicalWindow();
    Widget* top = anchor.getTopWidget();
    if (!window || !top) throw std::bad_weak_ptr();

    Flow& column = columnOf(*window, *top);
    top->bringChildToFront(&column);
    if (Root* r = anchor.root.get()) r->onNotification->emit(params.title, params.silent);

    auto toast = std::make_shared<Notification>(column.shared_from_this(), params);
    toast->init();
    column.addChild(toast);
    column.sendChildToBack(toast.get());

    // The toast runs this while it lives; the column may have been taken down meanwhile.
    toast->setOnClose([weakColumn = column.weak_from_this(), raw = toast.get()] {
        if (Shared<Widget> held = weakColumn.lock()) removeToast(*held, *raw);
    });
    window->addTimer(&column, Easing::OutBack, 30, [&column, weak = Weak<Notification>(toast)](float t) {
        if (Shared<Notification> newest = weak.lock()) column.setMarginTop(interpolate(t, -newest->dimensions.y, ColumnTopMargin));
    }, ColumnTimerKey, false);
    column.markDirty();
    return toast.get();
}

Notification* notify(Widget& anchor, NotificationTitle title, std::string_view text) {
    NotificationParams params;
    params.title = title;
    params.text = std::string(text);
    return notifyWidget(anchor, params);
}

bool notifyAlt(Widget& anchor, Func<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        notify(anchor, NotificationTitle::ERROR, error.what());
        return true;
    }
    return false;
}

}  // namespace gui
