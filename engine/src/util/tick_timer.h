#pragma once
// TickTimer: turns irregular frame times into a fixed-rate sequence of ticks for animations and
// periodic work, with a cap on how many overdue ticks are caught up at once.
//
//   while (timer.update(3)) step();   // every step owed since the last frame, at most 3 in a row
//
// Belongs to one thread; reads the steady clock (getTicksUs) unless given another clock.

#include "util/types.h"

class TickTimer {
public:
    using Clock = u64 (*)();

    // Counting starts now; call setRate or setPeriod before the first update (with a period of
    // 0 every update ticks).
    explicit TickTimer(Clock clock = nullptr);

    void setRate(float ticksPerSecond) { periodMs_ = 1000.0f / ticksPerSecond; }
    void setPeriod(float ms) { periodMs_ = ms; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }

    // True when a tick is due now. Called in a loop until it returns false: more than
    // `maxBurst` ticks in a row drop the backlog instead (a maximum of 255 or more never does).
    bool update(u32 maxBurst);
    // Forgets the time gathered so far (a paused animation resuming); counters stay.
    void restart();
    // Recomputes the progress from the stored values without reading the clock.
    void updateProgress();

    // Gathered time towards the next tick as a fraction of the period, 0..1.
    float getProgress() const { return progress_; }
    u32 getTickCount() const { return tickCount_; }
    u64 getElapsedUs() const { return elapsedUs_; }
    u64 getElapsedMs() const { return elapsedUs_ / 1000; }
    float getElapsedSeconds() const { return static_cast<float>(static_cast<double>(elapsedUs_) / 1000.0 / 1000.0); }

private:
    u32 tickCount_ = 0;
    u8 burst_ = 0;
    u64 lastUs_ = 0;
    u64 elapsedUs_ = 0;
    float accumulatedMs_ = 0.0f;
    float periodMs_ = 0.0f;
    float progress_ = 0.0f;
    float speed_ = 1.0f;
    Clock clock_;

    u64 now() const;
};
