#include "util/str/timestamp_ns.h"

#include <ctime>

#include "util/error.h"
#include "util/timestamp.h"

i64 parseTimestampNs(std::string_view text) {
    std::tm fields = parseTimestamp(text);
    const i64 seconds = static_cast<i64>(timegm(&fields));
    i64 nanoseconds = 0;
    if (__builtin_mul_overflow(seconds, i64{1'000'000'000}, &nanoseconds)) throwErrorText("Invalid time: {}", text);
    return nanoseconds;
}
