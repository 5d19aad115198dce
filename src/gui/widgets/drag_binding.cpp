#include "gui/widgets/drag_binding.h"

#include <memory>

#include "gui/widgets/drag.h"
#include "util/signal.h"

namespace gui {

void bindDragFloat(Drag& drag, WatcherMaster& owner, Observable<float>& value, Func<void(float)> onChange) {
    drag.setValue(value.value, false);
    auto userCallback = std::make_shared<Func<void(float)>>(std::move(onChange));
    // In the field's own scope: the subscription may hold the field by reference and ends with it.
    value.changed.subscribe(drag.getWatcherMaster(), [&drag, userCallback](const float& v) {
        drag.setValue(v, false);
        if (*userCallback) (*userCallback)(v);
    });
    drag.setOnChange(owner, [&value](float x) { value.set(x); });
}

}  // namespace gui
