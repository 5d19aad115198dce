#include "util/tick_timer.h"

#include <algorithm>

#include "util/ticks.h"

TickTimer::TickTimer(Clock clock) : clock_(clock ? clock : &getTicksUs) { lastUs_ = now(); }

u64 TickTimer::now() const { return clock_(); }

void TickTimer::updateProgress() {
    const float p = accumulatedMs_ / periodMs_;
    // NaN (0 / 0) clamps to 0.
    progress_ = p >= 1.0f ? 1.0f : (p > 0.0f ? p : 0.0f);
}

bool TickTimer::update(u32 maxBurst) {
    const u64 current = now();
    // A clock that steps back contributes nothing rather than a huge unsigned delta.
    const u64 delta = current > lastUs_ ? current - lastUs_ : 0;
    elapsedUs_ += delta;
    lastUs_ = current;
    accumulatedMs_ += static_cast<float>(delta) * speed_ / 1000.0f;
    updateProgress();
    if (!(accumulatedMs_ >= periodMs_)) {
        burst_ = 0;
        return false;
    }
    ++tickCount_;
    ++burst_;
    accumulatedMs_ -= periodMs_;
    if (burst_ <= maxBurst) return true;
    burst_ = 0;
    accumulatedMs_ = 0.0f;
    return false;
}

void TickTimer::restart() {
    lastUs_ = now();
    accumulatedMs_ = 0.0f;
}
