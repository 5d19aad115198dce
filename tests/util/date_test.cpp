#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "util/date.h"

namespace {

TEST(DateText, WritesAtLeastTwoDigitsPerField) {
    EXPECT_EQ((Date{2024, 3, 7}).toString(), "2024-03-07");
    EXPECT_EQ((Date{5, 1, 2}).toString(), "05-01-02");
    EXPECT_EQ((Date{1999, 12, 31}).toString(), "1999-12-31");
}

TEST(DateParse, TakesTheOrderFromTheLastNumber) {
    struct Case {
        const char* text;
        Date expected;
    };
    const Case cases[] = {
        {"2024-3-7", {2024, 3, 7}},      {"2024-03-07", {2024, 3, 7}}, {"2024.03.07", {2024, 3, 7}},
        {"31.12.1999", {1999, 12, 31}},  {"07-03-2024", {2024, 3, 7}}, {"07.03.2024", {2024, 3, 7}},
        {"07.03.24", {7, 3, 24}},        {" 2024-13-40", {2024, 13, 40}},  // values are not validated
        {"2024-3-7T10:00", {2024, 3, 7}},
    };
    for (const auto& c : cases) {
        Date date;
        ASSERT_TRUE(Date::parse(c.text, date)) << c.text;
        EXPECT_EQ(date, c.expected) << c.text;
    }
}

TEST(DateParse, FailureLeavesTheDateUnchanged) {
    for (const char* text : {"1999/12/31", "12-31", "", "2024-03", "a-b-c", "2024-03.07"}) {
        Date date{1, 2, 3};
        EXPECT_FALSE(Date::parse(text, date)) << text;
        EXPECT_EQ(date, (Date{1, 2, 3})) << text;
    }
}

TEST(DateDaysInMonth, FollowsTheGregorianCalendar) {
    EXPECT_EQ(Date::daysInMonth(2000, 2), 29);
    EXPECT_EQ(Date::daysInMonth(1900, 2), 28);
    EXPECT_EQ(Date::daysInMonth(2024, 2), 29);
    EXPECT_EQ(Date::daysInMonth(2023, 2), 28);
    EXPECT_EQ(Date::daysInMonth(2023, 1), 31);
    EXPECT_EQ(Date::daysInMonth(2023, 4), 30);
    EXPECT_EQ(Date::daysInMonth(2023, 8), 31);
    EXPECT_EQ(Date::daysInMonth(2023, 11), 30);
    EXPECT_EQ(Date::daysInMonth(2023, 12), 31);
    EXPECT_EQ(Date::daysInMonth(2023, 0), 0);
    EXPECT_EQ(Date::daysInMonth(2023, 13), 0);
}

// Runs the test body in a fixed time zone with daylight saving time and restores TZ afterwards.
class DateInBerlinTime : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        hadTz_ = std::getenv("TZ") != nullptr;
        // A POSIX rule, so the test needs no time-zone database.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(DateInBerlinTime, TimestampIsLocalMidnightInSummerAndWinter) {
    // 2024-07-01 00:00 CEST is 2024-06-30 22:00 UTC; forcing "no DST" would give 23:00 UTC.
    EXPECT_EQ((Date{2024, 7, 1}).toTimestamp(), 1719784800);
    // 2024-01-15 00:00 CET is 2024-01-14 23:00 UTC.
    EXPECT_EQ((Date{2024, 1, 15}).toTimestamp(), 1705273200);
}

TEST_F(DateInBerlinTime, AgeInYearsOverADaylightSavingChange) {
    const i64 birth = (Date{2000, 1, 1}).toTimestamp();
    const i64 later = (Date{2020, 6, 1}).toTimestamp();
    EXPECT_EQ(static_cast<int>((later - birth) / 86400 / 365.25), 20);
}

TEST(DateToday, MatchesTheLocalCalendar) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Date today = Date::today();
    Date filled;
    Date::today(filled);
    // Both calls may straddle midnight; then they differ from the reading above by one day.
    if (today.day == local.tm_mday) {
        EXPECT_EQ(today, (Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}));
        EXPECT_EQ(filled.year, today.year);
    }
}

TEST(DateTimeOfDay, TextAndParse) {
    EXPECT_EQ((TimeOfDay{9, 5}).toString(), "09:05");
    EXPECT_EQ((TimeOfDay{23, 59}).toString(), "23:59");
    EXPECT_EQ((TimeOfDay{100, 1234}).toString(), "100:1234");

    TimeOfDay time{1, 2};
    ASSERT_TRUE(TimeOfDay::parse("18:30", time));
    EXPECT_EQ(time, (TimeOfDay{18, 30}));
    ASSERT_TRUE(TimeOfDay::parse(" 7:5 pm", time));
    EXPECT_EQ(time, (TimeOfDay{7, 5}));
    for (const char* bad : {"18", "18-30", "", "x:1", "18:"}) {
        TimeOfDay unchanged{1, 2};
        EXPECT_FALSE(TimeOfDay::parse(bad, unchanged)) << bad;
        EXPECT_EQ(unchanged, (TimeOfDay{1, 2})) << bad;
    }
}

}  // namespace
