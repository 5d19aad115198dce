#pragma once
// The numbers and texts the processing manager and the task cards show, kept apart from the
// widgets so that they can be checked on their own.

#include <string>
#include <string_view>

#include "util/types.h"

namespace app {

// The queue's overall progress: every task that left the queue since it was last empty counts as
// complete, the others with their last progress. 0 while no card has been seen.
float overallProgress(u32 maxCards, u32 cardCount, float progressSum);

// A row of a running task: the percentage in yellow, then the name in white.
std::string runningRowText(float progress, std::string_view name);

// A card's percentage with one decimal ("45.7%"); halves of the last digit round away from zero.
std::string cardPercentText(float progress);

}  // namespace app
