#pragma once
// The installation's slot in gradual roll-outs (1..100), kept in "updater.json" in the per-user
// data directory. A newer version offered to "percent" per cent of installations reaches the
// slots 1..percent.

#include <string_view>

namespace updater {

// 0 until loadGradualReleaseIndex has run in this process; then read only. While it is 0 every
// offered update reaches this installation.
extern int gradualReleaseIndex;

// Reads the slot from the file, or draws a new one (rand() % 100 + 1) and writes the file anew
// when it is missing or unusable. Sets gradualReleaseIndex and returns it. Main thread, before
// any update check.
int loadGradualReleaseIndex(std::string_view dataDir);

}  // namespace updater
