#include <gtest/gtest.h>

#include <limits>

#include "util/json/json.h"

namespace {

TEST(JsonValue, KindNumbersAndNames) {
    struct Case {
        ojson::ValuePtr value;
        int number;
        const char* name;
    };
    Case cases[] = {
        {std::make_unique<ojson::String>(), 0, "string"},  {std::make_unique<ojson::Number>(), 1, "number"},
        {std::make_unique<ojson::Object>(), 2, "object"},  {std::make_unique<ojson::Array>(), 3, "array"},
        {std::make_unique<ojson::Boolean>(), 4, "boolean"}, {std::make_unique<ojson::Binary>(), 5, "binary"},
        {std::make_unique<ojson::Null>(), 6, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.value->type()), c.number);
        EXPECT_EQ(ojson::typeName(c.value->type()), c.name);
        EXPECT_TRUE(c.value->is(c.value->type()));
    }
    EXPECT_EQ(ojson::typeName(static_cast<ojson::Type>(7)), "undefined");
}

TEST(JsonValue, AsReturnsNullAndCastRaisesOnAnotherKind) {
    ojson::Boolean flag(true);
    ojson::Value& value = flag;
    EXPECT_EQ(value.asArray(), nullptr);
    EXPECT_EQ(value.asBoolean(), &flag);
    try {
        (void)value.castArray();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to cast to JSON Array");
    }
    const char* expected[] = {"Failed to cast to JSON String", "Failed to cast to JSON Number",
                              "Failed to cast to JSON Object", "Failed to cast to JSON Binary",
                              "Failed to cast to JSON Null"};
    int i = 0;
    for (auto cast : {+[](ojson::Value& v) { (void)v.castString(); }, +[](ojson::Value& v) { (void)v.castNumber(); },
                      +[](ojson::Value& v) { (void)v.castObject(); }, +[](ojson::Value& v) { (void)v.castBinary(); },
                      +[](ojson::Value& v) { (void)v.castNull(); }}) {
        try {
            cast(value);
            ADD_FAILURE() << "no exception for " << expected[i];
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), expected[i]);
        }
        ++i;
    }
    EXPECT_TRUE(value.castBoolean().value());
}

TEST(JsonValue, NumberKeepsIntegersAndDoublesApart) {
    ojson::Number n;
    EXPECT_TRUE(n.isInteger());
    EXPECT_EQ(n.toInt64(), 0);

    n.setUInt64(std::numeric_limits<u64>::max());
    EXPECT_TRUE(n.isInteger());
    EXPECT_EQ(n.toInt64(), -1);
    EXPECT_EQ(n.toDouble(), -1.0);

    n.setFloat(0.1f);
    EXPECT_TRUE(n.isFloat());
    EXPECT_EQ(n.toDouble(), 0.10000000149011612);

    n.setDouble(2.9);
    EXPECT_EQ(n.toInt64(), 2);
    n.setDouble(-2.9);
    EXPECT_EQ(n.toInt64(), -2);

    n.setInt32(-5);
    EXPECT_EQ(n.toInt64(), -5);
    n.setUInt32(0xFFFFFFFFu);
    EXPECT_EQ(n.toInt64(), 4294967295);
    n.setUInt16(0xFFFF);
    EXPECT_EQ(n.toInt64(), 65535);
    EXPECT_FALSE(n.isFloat());
}

// Floating payloads beyond the 64-bit range come from valid JSON (1e300): they saturate instead of
// reaching an undefined conversion, NaN reads as 0, and values inside the range stay exact.
TEST(JsonValue, FloatingPayloadsSaturateAtTheIntegerRange) {
    constexpr i64 kMax = std::numeric_limits<i64>::max();
    constexpr i64 kMin = std::numeric_limits<i64>::min();
    const struct {
        double value;
        i64 expected;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), kMax},
        {-std::numeric_limits<double>::infinity(), kMin},
        {1e300, kMax},
        {-1e300, kMin},
        {-1e19, kMin},
        {9223372036854775808.0, kMax},                    // 2^63, the first value above the range
        {-9223372036854775808.0, kMin},                   // -2^63 is inside and exact
        {-9223372036854777856.0, kMin},                   // the double below -2^63
        {9223372036854774784.0, 9223372036854774784},     // the largest double below 2^63
        {-9223372036854774784.0, -9223372036854774784},
        {9007199254740992.0, 9007199254740992},           // 2^53
        {-0.0, 0},
        {0.999, 0},
        {-0.999, 0},
        {4294967296.5, 4294967296},
    };
    ojson::Number n;
    for (const auto& c : cases) {
        n.setDouble(c.value);
        EXPECT_EQ(n.toInt64(), c.expected) << c.value;
    }
}

// Every integer variable read from a huge floating member takes the saturated 64-bit reading.
TEST(JsonValue, ReadNumberIntoIntegersOfAHugeFloat) {
    const ojson::ValuePtr root = ojson::parse(R"({"big":1e300,"small":-1e300})");
    ASSERT_TRUE(root);
    const ojson::Object& o = *root->asObject();
    i64 wide = 0;
    EXPECT_TRUE(o.readNumber("big", wide));
    EXPECT_EQ(wide, std::numeric_limits<i64>::max());
    u64 unsignedWide = 0;
    EXPECT_TRUE(o.readNumber("big", unsignedWide));
    EXPECT_EQ(unsignedWide, static_cast<u64>(std::numeric_limits<i64>::max()));
    i32 narrow = 0;
    EXPECT_TRUE(o.readNumber("small", narrow));
    EXPECT_EQ(narrow, 0);  // the low 32 bits of -2^63
    u16 low16 = 1;
    EXPECT_TRUE(o.readNumber("big", low16));
    EXPECT_EQ(low16, 0xFFFF);
}

// Text set by code is data: escapes belong to the JSON text form only.
TEST(JsonValue, StringSetStoresBytesUnchanged) {
    using namespace std::string_view_literals;
    for (std::string_view text : {"C:\\new"sv, "a\\tb"sv, "\\u00e9"sv, "x\\uD83Dy"sv, "ends\\"sv, "nul\0byte"sv}) {
        ojson::String s;
        s.set(text);
        EXPECT_EQ(s.payload(), text);
        EXPECT_EQ(ojson::String(text).payload(), text);
    }
}

}  // namespace
