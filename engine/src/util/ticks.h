#pragma once
// Monotonic time since program start, for frame pacing, timers and time-outs.

#include "util/types.h"

// Microseconds since program start on the steady clock.
u64 getTicksUs();
// Milliseconds since program start on the steady clock.
u64 getTicksMs();
