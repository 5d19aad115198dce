#include "util/date.h"

#include <ctime>

#include <fmt/format.h>

#include "util/str/scan.h"

Date Date::today() {
    Date date;
    today(date);
    return date;
}

void Date::today(Date& date) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
}

std::string Date::toString() const { return fmt::format("{:02}-{:02}-{:02}", year, month, day); }

bool Date::parse(std::string_view text, Date& date) {
    int dashed[3] = {};
    int dotted[3] = {};
    const int dashedCount = str::scan(text, "%d-%d-%d", &dashed[0], &dashed[1], &dashed[2]);
    const int dottedCount = str::scan(text, "%d.%d.%d", &dotted[0], &dotted[1], &dotted[2]);
    const int* numbers = dashedCount == 3 ? dashed : dottedCount == 3 ? dotted : nullptr;
    if (!numbers) return false;
    // The separator does not tell the order; a last number of 100 or more can only be a year.
    if (numbers[2] < 100) {
        date.year = numbers[0];
        date.month = numbers[1];
        date.day = numbers[2];
    } else {
        date.day = numbers[0];
        date.month = numbers[1];
        date.year = numbers[2];
    }
    return true;
}

i64 Date::toTimestamp() const {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    // Let mktime decide whether daylight saving time applies to that midnight; forcing "no DST"
    // would put summer dates an hour off.
    fields.tm_isdst = -1;
    return static_cast<i64>(std::mktime(&fields));
}

int Date::daysInMonth(i32 year, i32 month) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        case 2: {
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
        default: return 0;
    }
}

std::string TimeOfDay::toString() const { return fmt::format("{:02}:{:02}", hour, minute); }

bool TimeOfDay::parse(std::string_view text, TimeOfDay& time) {
    unsigned hour = 0;
    unsigned minute = 0;
    if (str::scan(text, "%u:%u", &hour, &minute) != 2) return false;
    time.hour = hour;
    time.minute = minute;
    return true;
}
