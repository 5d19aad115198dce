#pragma once
// ISO 8601 time texts as nanoseconds since 1970-01-01 00:00:00 UTC.

#include <string_view>

#include "util/types.h"

// Reads the calendar fields of "YYYY-MM-DD?HH:MM:SS" (see parseTimestamp) as UTC, ignoring any
// zone suffix. Raises "Invalid time: {}" for a text that is not a time or lies outside the
// years 1677 to 2262 that 64-bit nanoseconds can hold.
i64 parseTimestampNs(std::string_view text);
