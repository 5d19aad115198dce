#include "gui/gui_tick.h"

#include "gui/root.h"
#include "util/tick_timer.h"

namespace gui {

void configureGuiTicks(TickTimer& timer) { timer.setRate(TicksPerSecond); }

float runDueTicks(Root& root, TickTimer& timer) {
    while (timer.update(MaxCatchUpTicks)) root.tick();
    return timer.getProgress();
}

}  // namespace gui
