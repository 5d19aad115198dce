#include <gtest/gtest.h>

#include <stdexcept>

#include "util/str/timestamp_ns.h"

namespace {

TEST(DateTimestampNs, NanosecondsSinceTheEpochInUtc) {
    EXPECT_EQ(parseTimestampNs("1970-01-01T00:00:00Z"), 0);
    EXPECT_EQ(parseTimestampNs("1970-01-01T00:00:01Z"), 1'000'000'000);
    EXPECT_EQ(parseTimestampNs("1969-12-31T23:59:59Z"), -1'000'000'000);
    // The zone suffix is not applied and fractions are ignored.
    EXPECT_EQ(parseTimestampNs("2024-03-07 10:20:30+02:00"), 1709806830LL * 1'000'000'000);
    EXPECT_EQ(parseTimestampNs("2024-03-07T10:20:30.999Z"), 1709806830LL * 1'000'000'000);
    EXPECT_EQ(parseTimestampNs("2262-04-11T23:47:16Z"), 9223372036000000000LL);
}

TEST(DateTimestampNs, RejectsTextsThatAreNoTimeOrDoNotFit) {
    try {
        (void)parseTimestampNs("2024-03-07");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid time: 2024-03-07");
    }
    // Beyond 2262 the count would overflow 64 bits.
    EXPECT_THROW((void)parseTimestampNs("2300-01-01T00:00:00Z"), std::runtime_error);
    EXPECT_THROW((void)parseTimestampNs("1600-01-01T00:00:00Z"), std::runtime_error);
}

}  // namespace
