#pragma once
// gui::Popup: the base of the program's popups. Not a widget itself, it owns one floating
// gui::Window under the top widget of its parent's window and turns the window's close requests
// into one closing sequence: closedSignal, the closing hook onClose, then the owner's onDone.
//
// A derived popup calls open once from its constructor and fills the returned content widget;
// its buttons call close. The owner keeps the popup and sets onDone, which normally destroys it;
// destroying the popup removes its window. Every callback a derived popup installs is bound to
// watcherMaster, so nothing of it runs once the popup is gone.

#include "gui/widgets/window_params.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

namespace gui {

class Widget;
class Window;

struct PopupOptions {
    // A dismissal (Escape, a press outside the window) closes the popup, and the dismissing
    // press does not reach what lies below.
    bool dismissable = true;
    // The user can close the popup through its window at all.
    bool closable = true;
};

class Popup {
public:
    // Close reasons the window reports.
    static constexpr int ReasonDismissed = 0;
    static constexpr int ReasonClosed = 1;

    Popup() = default;
    // Removes the window, then drops pending deferred closes and the derived popup's callbacks.
    virtual ~Popup();
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    // Opens the window under the top widget of the parent's window and returns its content.
    // Adjusts the parameters: no title means no title bar; dismissable consumes the outside
    // press. Raises std::bad_weak_ptr when that top widget is not shared-owned.
    Widget& open(Widget& parent, WindowParams& params, PopupOptions popupOptions);
    // The closing hook, then onDone (which may destroy the popup). Keeps no state.
    void close();
    // close, later, from the root's queue; dropped when the popup is destroyed first, nothing
    // when the window is gone.
    void closeDeferred();
    // The closing hook; nothing in the base.
    virtual void onClose() {}

    // The window while it exists.
    Window* window() const;
    const PopupOptions& options() const { return options_; }

    // Emitted when the user closes the popup through its window, before close runs.
    Signal<> closedSignal;
    // Run last by close; usually destroys the popup.
    Func<void()> onDone;
    // Scope of the popup's own callbacks.
    WatcherMaster watcherMaster;

private:
    void onWindowClose(int reason);

    PopupOptions options_;
    Weak<Window> window_;
};

}  // namespace gui
