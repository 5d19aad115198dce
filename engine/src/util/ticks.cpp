#include "util/ticks.h"

#include <chrono>

namespace {
// Taken at static initialisation. The steady clock never steps back, so deltas of ticks are
// always meaningful (the wall clock can jump when the system time is set).
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
}  // namespace

u64 getTicksUs() {
    auto elapsed = std::chrono::steady_clock::now() - g_start;
    return static_cast<u64>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

u64 getTicksMs() { return getTicksUs() / 1000; }
