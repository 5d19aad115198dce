#pragma once
// The single-object trackers of the player tracking, and their stored names.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"

enum class TrackerType : u8 { Csrt = 0, Nano = 1 };

// "csrt" or "nano"; empty for any other value.
std::string_view trackerTypeName(TrackerType type);
// The tracker of exactly that name; no value for any other text.
Optional<TrackerType> trackerTypeFromName(std::string_view name);
