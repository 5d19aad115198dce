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
