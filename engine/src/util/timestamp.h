#pragma once
// ISO 8601 time texts and the local calendar time.

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

#include "util/types.h"

struct LocalDateTime {
    u32 year;  // full year, e.g. 2026
    u8 month;  // 1 to 12
    u8 day;    // 1 to 31
    u8 hour;
    u8 minute;
    u8 second;
};

// "2026-12-16T02:38:35Z": the wall clock in UTC, whole seconds.
std::string formatTimestampUtc();
std::string formatTimestampUtc(std::chrono::system_clock::time_point time);

// "2026-12-16T02:38:35.042Z": the wall clock in UTC with milliseconds.
std::string formatTimestampUtcMillis();
std::string formatTimestampUtcMillis(std::chrono::system_clock::time_point time);

// Calendar fields of "YYYY-MM-DD?HH:MM:SS" (anything after the seconds is ignored, no zone
// conversion). Raises "Invalid time: {}" for a text shorter than 19 characters.
std::tm parseTimestamp(std::string_view text);

LocalDateTime currentLocalDateTime();
