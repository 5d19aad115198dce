#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/str/value_text.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ValueTextSeconds, ClockWithHundredths) {
    struct Case {
        float seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, "0:00.00"},       {75.5f, "1:15.50"},        {59.99f, "0:59.99"},
        {3599.0f, "59:59.00"},   {3600.0f, "1:00:00.00"},   {3725.25f, "1:02:05.25"},
        {36000.5f, "10:00:00.50"}, {0.53f, "0:00.52"},  // 0.53f * 100 is 52.999996 in single precision
        {-75.5f, "-1:15.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(str::formatSeconds(c.seconds), c.expected) << c.seconds;
    EXPECT_EQ(str::formatSeconds(kNaN), "0:00.00");
}

TEST(ValueTextDurationUnits, UnitLettersForTheNearestWholeSecond) {
    struct Case {
        float seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0.0f, "0s"},    {0.4f, "0s"},     {0.5f, "1s"},        {-0.4f, "0s"},    {59.6f, "1m"},
        {120.0f, "2m"},  {3600.0f, "1h"},  {3605.0f, "1h 5s"},  {3660.0f, "1h 1m"}, {3725.0f, "1h 2m 5s"},
        {90061.0f, "25h 1m 1s"}, {-0.6f, ""}, {-5.0f, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(str::formatDurationUnits(c.seconds), c.expected) << c.seconds;
    EXPECT_EQ(str::formatDurationUnits(kNaN), "");
    EXPECT_EQ(str::formatDurationUnits(kInf), "");
}

TEST(ValueTextTimeRange, MinutesAndSecondsWithOptionalHundredths) {
    EXPECT_EQ(str::formatTimeRange(75.5f, {}, true), "1:15.50");
    EXPECT_EQ(str::formatTimeRange(75.5f, {}, false), "1:15");
    EXPECT_EQ(str::formatTimeRange(5.0f, 125.25f, true), "0:05.00 - 2:05.25");
    EXPECT_EQ(str::formatTimeRange(5.0f, 125.25f, false), "0:05 - 2:05");
    EXPECT_EQ(str::formatTimeRange(7325.0f, {}, false), "122:05");  // never hours
    // A negative begin prints as 0:00 and switches hundredths off for both ends.
    EXPECT_EQ(str::formatTimeRange(-3.0f, 10.5f, true), "0:00 - 0:10");
    // A negative end alone is clamped but keeps the hundredths.
    EXPECT_EQ(str::formatTimeRange(1.0f, -2.0f, true), "0:01.00 - 0:00.00");
    EXPECT_EQ(str::formatTimeRange(kNaN, {}, false), "0:00");
    // The fraction is computed in single precision and truncated: 1.15f - 1 is 0.14999998.
    EXPECT_EQ(str::formatTimeRange(1.15f, {}, true), "0:01.14");
}

TEST(ValueTextFormatValue, DurationPercentageAndWholeNumber) {
    struct Case {
        int kind;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {1, 65.0, "01:05"},     {1, 59.9, "00:59"},     {1, 0.0, "00:00"},   {1, 3599.0, "59:59"},
        {1, 3600.0, "01:00:00"}, {1, 3725.0, "01:02:05"}, {1, 360000.0, "100:00:00"},
        {2, 0.256, "25.6%"},    {2, 1.0, "100.0%"},     {2, 0.0, "0.0%"},    {2, -0.5, "-50.0%"},
        {0, 0.0, "0"},          {0, 12.9, "12"},        {3, 12.9, "12"},     {-1, 1e12, "1000000000000"},
        {0, -12.9, "-12"},      {0, -0.5, "0"},         {1, -65.0, "-01:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatValue(c.kind, c.value), c.expected) << c.kind << ' ' << c.value;
    EXPECT_EQ(formatValue(0, std::nan("")), "0");
    EXPECT_EQ(formatValue(0, 1e30), "18446744073709551615");  // saturates instead of wrapping
}

}  // namespace
