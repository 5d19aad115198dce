#include "gui/popups/popup.h"

#include "gui/root.h"
#include "gui/widgets/window.h"
#include "util/co/event_queue.h"

namespace gui {

Popup::~Popup() {
    if (Shared<Window> window = window_.lock()) window->removeFromParent();
    window_.reset();
    // The members then go in reverse order: watcherMaster first (pending closes and the derived
    // popup's callbacks stop), onDone unrun, closedSignal last.
}

Widget& Popup::open(Widget& parent, WindowParams& params, PopupOptions popupOptions) {
    options_ = popupOptions;
    if (params.title.empty()) params.titleBar = false;
    if (options_.dismissable) params.consumeOutsideClick = true;
    Widget* top = parent.getTopWidget();
    if (!top) throw std::bad_weak_ptr();
    Shared<Widget> topRef = top->shared_from_this();

    auto window = std::make_shared<Window>(topRef, std::move(params));
    window->init();
    topRef->addChild(window);
    window_ = window;
    // Bound to the popup as well: a window kept alive elsewhere must not call a popup that is gone.
    window->setOnClose([this, alive = watcherMaster.makeWatcher()](bool explicitClose) {
        if (alive->isValid()) onWindowClose(explicitClose ? ReasonClosed : ReasonDismissed);
    });
    return *window->getContent();
}

void Popup::onWindowClose(int reason) {
    const bool accepted = reason == ReasonClosed || (reason == ReasonDismissed && options_.dismissable);
    if (!accepted || !options_.closable) return;
    closedSignal.emit();
    close();
}

void Popup::close() {
    onClose();
    if (onDone) onDone();
}

void Popup::closeDeferred() {
    Shared<Window> window = window_.lock();
    if (!window) return;
    Root* r = window->root.get();
    if (!r) return;
    r->frameQueue()->post(watcherMaster, [this] { close(); });
}

Window* Popup::window() const { return window_.lock().get(); }

}  // namespace gui
