#pragma once
// The GUI's time base: the root ticks at a fixed 60 per second, and a program frame runs at most
// three ticks to catch up (a longer stall drops the backlog instead of bursting). Widget timers
// count these ticks; the painter interpolates between them with the tick progress.

#include "util/types.h"

class TickTimer;

namespace gui {

class Root;

inline constexpr float TicksPerSecond = 60.0f;
inline constexpr u32 MaxCatchUpTicks = 3;

// Sets the timer's rate to the GUI's.
void configureGuiTicks(TickTimer& timer);
// Runs the root's ticks that are due now; returns the tick progress for this frame's painter.
float runDueTicks(Root& root, TickTimer& timer);

}  // namespace gui
