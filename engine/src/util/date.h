#pragma once
// The calendar date and the hour of day with their stored text forms ("2024-03-07", "09:05").
// The texts are written into the workspace database and export files; they must not change.

#include <string>
#include <string_view>

#include "util/types.h"

struct Date {
    i32 year = 0;   // full year, e.g. 2024
    i32 month = 0;  // 1 to 12, not validated
    i32 day = 0;    // 1 to 31, not validated

    // Today's local date.
    static Date today();
    static void today(Date& date);

    // "{:02}-{:02}-{:02}" of year, month and day.
    std::string toString() const;

    // Reads "Y-M-D", "D-M-Y", "Y.M.D" or "D.M.Y": a last number of 100 or more is the year,
    // otherwise the first one is. On failure returns false and leaves `date` unchanged.
    static bool parse(std::string_view text, Date& date);

    // Seconds since the epoch of the day's local midnight, daylight saving time included.
    i64 toTimestamp() const;

    // Days of a month of the Gregorian calendar; 0 for a month outside 1 to 12.
    static int daysInMonth(i32 year, i32 month);

    friend bool operator==(const Date&, const Date&) = default;
};

struct TimeOfDay {
    u32 hour = 0;
    u32 minute = 0;

    // "%02u:%02u" of hour and minute.
    std::string toString() const;

    // Reads "%u:%u". On failure returns false and leaves `time` unchanged.
    static bool parse(std::string_view text, TimeOfDay& time);

    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};
