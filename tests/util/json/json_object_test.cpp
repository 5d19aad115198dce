#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/json/json.h"

namespace {

std::string errorOf(auto&& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

std::vector<std::string> keysOf(ojson::Object& object) {
    std::vector<std::string> keys;
    object.forEach([&](std::string_view key, ojson::Value&) { keys.emplace_back(key); });
    return keys;
}

TEST(JsonObject, MembersAreOrderedByBytesWhateverTheInsertionOrder) {
    ojson::Object o;
    for (const char* key : {"b", "B", "a", "ab", "\xC3\xA9", "_"}) o.putNull(key);
    EXPECT_EQ(keysOf(o), (std::vector<std::string>{"B", "_", "a", "ab", "b", "\xC3\xA9"}));

    std::vector<std::string> reverse;
    o.forEachReverse([&](std::string_view key, ojson::Value&) { reverse.emplace_back(key); });
    EXPECT_EQ(reverse, (std::vector<std::string>{"\xC3\xA9", "b", "ab", "a", "_", "B"}));
}

TEST(JsonObject, LookupsByStrictness) {
    ojson::Object o;
    o.setString("name", "x");
    o.setInt64("fps", 25);

    EXPECT_EQ(o.find("missing"), nullptr);
    EXPECT_EQ(o.find(std::string_view("fpsX", 3)), o.find("fps"));
    EXPECT_EQ(o.tryGetNumber("name"), nullptr);
    EXPECT_EQ(o.tryGetNumber("fps")->toInt64(), 25);
    EXPECT_EQ(o.getString("name").payload(), "x");

    EXPECT_EQ(errorOf([&] { o.getNumber("absent"); }), "No such JSON element named absent");
    EXPECT_EQ(errorOf([&] { o.getNumber("name"); }),
              "Unexpected JSON type in parameter \"name\" (wanted number, got string)");
    EXPECT_EQ(errorOf([&] { o.getObject("fps"); }),
              "Unexpected JSON type in parameter \"fps\" (wanted object, got number)");
}

TEST(JsonObject, ReadNumberConvertsToTheVariableType) {
    ojson::Object o;
    o.setInt64("big", 70000);
    o.setDouble("frac", 3.99);
    o.setInt64("odd", 16777217);
    o.setDouble("neg", -2.5);

    u16 low16 = 0;
    EXPECT_TRUE(o.readNumber("big", low16));
    EXPECT_EQ(low16, 4464);
    i32 truncated = 0;
    EXPECT_TRUE(o.readNumber("frac", truncated));
    EXPECT_EQ(truncated, 3);
    float narrowed = 0;
    EXPECT_TRUE(o.readNumber("odd", narrowed));
    EXPECT_EQ(narrowed, 16777216.0f);
    i64 wide = 0;
    EXPECT_TRUE(o.readNumber("neg", wide));
    EXPECT_EQ(wide, -2);
    double d = 0;
    EXPECT_TRUE(o.readNumber("big", d));
    EXPECT_EQ(d, 70000.0);

    u32 untouched = 7;
    EXPECT_FALSE(o.readNumber("absent", untouched));
    EXPECT_EQ(untouched, 7u);
}

TEST(JsonObject, ReadStringAndBooleanLeaveTheVariableOnMismatch) {
    ojson::Object o;
    o.setInt64("one", 1);
    o.setBoolean("yes", true);
    o.setString("s", "text");

    bool flag = false;
    EXPECT_FALSE(o.readBoolean("one", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(o.readBoolean("yes", flag));
    EXPECT_TRUE(flag);

    std::string text = "keep";
    EXPECT_FALSE(o.readString("one", text));
    EXPECT_EQ(text, "keep");
    EXPECT_TRUE(o.readString("s", text));
    EXPECT_EQ(text, "text");
}

TEST(JsonObject, PutReusesAMemberOfTheWantedKind) {
    ojson::Object o;
    ojson::Object& first = o.putObject("child");
    first.setInt64("x", 1);
    EXPECT_EQ(&o.putObject("child"), &first);
    EXPECT_EQ(o.putNumber("n").toInt64(), 0);
    EXPECT_TRUE(o.putNumber("n").isInteger());

    ojson::String& s = o.setString("s", "a");
    EXPECT_EQ(&o.setString("s", "b"), &s);
    EXPECT_EQ(s.payload(), "b");
}

// A put or set on a key that holds another kind must never hand out the old value as the
// wanted kind: the member is replaced by a fresh value of that kind.
TEST(JsonObject, PutAndSetReplaceAMemberOfAnotherKind) {
    ojson::Object o;
    o.setString("k", "text");
    ojson::Object& replaced = o.putObject("k");
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(o.find("k"), &replaced);

    o.setDouble("k", 1.5);
    EXPECT_EQ(o.getNumber("k").toDouble(), 1.5);
    EXPECT_TRUE(o.setBoolean("k", true));
    EXPECT_TRUE(o.getBoolean("k").value());
    o.setString("k", "again");
    EXPECT_EQ(o.getString("k").payload(), "again");
    EXPECT_EQ(o.putArray("k").payload().size(), 0u);
    EXPECT_EQ(o.size(), 1u);
}

TEST(JsonObject, SetReplacesWhateverKindAndNullRemoves) {
    ojson::Object o;
    o.putArray("a").addNumber().setInt64(1);
    auto* stored = o.set("a", std::make_unique<ojson::Boolean>(true));
    EXPECT_EQ(o.find("a"), stored);
    EXPECT_TRUE(stored->value());

    EXPECT_EQ(o.set("a", nullptr), nullptr);
    EXPECT_EQ(o.find("a"), nullptr);
    EXPECT_TRUE(o.empty());
}

TEST(JsonObject, MergeKeepsOwnValuesAndAssignTakesEverything) {
    ojson::Object here;
    here.setInt64("a", 2);
    ojson::Object other;
    other.setInt64("a", 1);
    other.setInt64("b", 3);
    other.setInt64("0", 0);
    here.merge(std::move(other));
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(here.write(), R"({"0":0,"a":2,"b":3})");

    ojson::Object x;
    x.setInt64("x", 1);
    ojson::Object y;
    y.setInt64("y", 2);
    x.assign(std::move(y));
    EXPECT_TRUE(y.empty());
    EXPECT_EQ(x.write(), R"({"y":2})");
}

TEST(JsonArray, AddAndWalk) {
    ojson::Array a;
    a.addNumber().setInt64(1);
    a.addString().set("two");
    a.add(std::make_unique<ojson::Boolean>(true));
    a.add(nullptr);  // stored as a null value, never as a hole
    a.addObject().setInt64("k", 1);
    EXPECT_EQ(a.write(), R"([1,"two",true,null,{"k":1}])");

    std::vector<ojson::Type> kinds;
    a.forEach([&](ojson::Value& v) {
        kinds.push_back(v.type());
        a.addNull();  // appended during the walk: not visited
    });
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(a.payload().size(), 10u);

    std::vector<ojson::Type> reverse;
    a.forEachReverse([&](ojson::Value& v) { reverse.push_back(v.type()); });
    EXPECT_EQ(reverse.front(), ojson::Type::Null);
    EXPECT_EQ(reverse.back(), ojson::Type::Number);
}

}  // namespace
