#include "gui/callback_slot.h"

#include "gui/physical_window.h"
#include "util/co/event_queue.h"

namespace gui {

bool postToWindow(Widget& widget, Func<void()> call) {
    PhysicalWindow* window = widget.getPhysicalWindow();
    if (!window) return false;
    window->eventQueue()->post(std::move(call));
    return true;
}

}  // namespace gui
