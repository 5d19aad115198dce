#include "util/timestamp.h"

#include <charconv>
#include <cstring>

#include <fmt/format.h>

#include "util/error.h"

namespace {

std::tm utcFields(std::time_t seconds) {
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

std::string formatDateTime(const std::tm& t) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

// Reads the decimal digits starting at `pos` up to the first non-digit.
int readNumber(std::string_view text, std::size_t pos) {
    int value = 0;
    std::from_chars(text.data() + pos, text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string formatTimestampUtc(std::chrono::system_clock::time_point time) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    return formatDateTime(utcFields(static_cast<std::time_t>(ns / 1'000'000'000))) + "Z";
}

std::string formatTimestampUtc() { return formatTimestampUtc(std::chrono::system_clock::now()); }

std::string formatTimestampUtcMillis(std::chrono::system_clock::time_point time) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    i64 seconds = ns / 1'000'000'000;
    i64 millis = ns / 1'000'000 - seconds * 1000;
    return fmt::format("{}.{:03}Z", formatDateTime(utcFields(static_cast<std::time_t>(seconds))), millis);
}

std::string formatTimestampUtcMillis() { return formatTimestampUtcMillis(std::chrono::system_clock::now()); }

std::tm parseTimestamp(std::string_view text) {
    if (text.size() < 19) throwErrorText("Invalid time: {}", text);
    std::tm fields{};
    fields.tm_year = readNumber(text, 0) - 1900;
    fields.tm_mon = readNumber(text, 5) - 1;
    fields.tm_mday = readNumber(text, 8);
    fields.tm_hour = readNumber(text, 11);
    fields.tm_min = readNumber(text, 14);
    fields.tm_sec = readNumber(text, 17);
    return fields;
}

LocalDateTime currentLocalDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return LocalDateTime{static_cast<u32>(t.tm_year + 1900), static_cast<u8>(t.tm_mon + 1),
                         static_cast<u8>(t.tm_mday),         static_cast<u8>(t.tm_hour),
                         static_cast<u8>(t.tm_min),          static_cast<u8>(t.tm_sec)};
}
