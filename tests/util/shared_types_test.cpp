#include <gtest/gtest.h>

#include "util/expected.h"
#include "util/optional.h"
#include "util/thread_info.h"
#include "util/uniqdata.h"

namespace {

TEST(Optional, EmptyAccessRaisesTheProgramsError) {
    Optional<int> empty;
    try {
        (void)empty.value();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tried to access an empty Optional value (Error not handled)");
    }
    Optional<int> full = 5;
    EXPECT_EQ(full.value(), 5);
}

TEST(Optional, ComparesAndAssignsLikeTheStandardOptional) {
    enum class Kind { A, B };
    Optional<Kind> kind;
    EXPECT_TRUE(kind == std::nullopt);
    kind = Kind::B;
    EXPECT_TRUE(kind == Kind::B);
    EXPECT_FALSE(kind == Kind::A);
    Optional<int> one = 1, alsoOne = 1, two = 2;
    EXPECT_TRUE(one == alsoOne);
    EXPECT_TRUE(one != two);
    Optional<std::string> text;
    EXPECT_FALSE(text == "x");
    text = "x";
    EXPECT_TRUE(text == "x");
    text = std::nullopt;
    EXPECT_FALSE(text.has_value());
}

TEST(Expected, ErrorAccessRaisesErrorNotHandled) {
    Expected<int> bad = makeError("Invalid UUID: x");
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().message, "Invalid UUID: x");
    EXPECT_THROW((void)bad.value(), std::runtime_error);
    Expected<int> good = 3;
    EXPECT_EQ(good.value(), 3);
}

TEST(AsyncResult, GetOnErrorIsAVerificationFailureWithTheErrorText) {
    setVerifyFailureMode(1);
    auto r = AsyncResult<std::string>::error("disk full");
    EXPECT_FALSE(r.ok());
    try {
        (void)r.get();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Verification failed: AsyncResult not satisfied: disk full\n  at :0 in ");
    }
    AsyncResult<> done;
    EXPECT_TRUE(done.ok());
    AsyncResult<std::string> value(std::string("x"));
    EXPECT_EQ(value.get(), "x");
}

TEST(Uniqdata, MovesOwnershipAndGrows) {
    auto buf = uniqdata<unsigned char>::copyOf(reinterpret_cast<const unsigned char*>("abc"), 3);
    buf.resize(5);
    EXPECT_EQ(buf.size(), 5u);
    EXPECT_EQ(buf[2], 'c');
    uniqdata<unsigned char> moved = std::move(buf);
    EXPECT_EQ(buf.data(), nullptr);
    EXPECT_EQ(buf.size(), 0u);
    EXPECT_EQ(moved.size(), 5u);
}

}  // namespace
