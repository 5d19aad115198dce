// Key names: the two process-wide maps between keys and their names.

#include <gtest/gtest.h>

#include <cstdlib>

#include "program/key_names.h"

namespace {

class KeyNames : public ::testing::Test {
protected:
    void SetUp() override { initKeyNames(); }
};

TEST_F(KeyNames, NamesOfKeys) {
    const std::pair<Key, std::string_view> table[] = {
        {0, "unknown"}, {1, "escape"},     {2, "f1"},   {14, "num0"}, {23, "num9"},
        {27, "q"},      {46, "z"},         {54, "dot"}, {58, "return"}, {71, "apostrophe"},
        // The left modifiers have positions but no names; nothing is above them.
        {72, ""},       {74, ""},          {75, ""},    {255, ""},
    };
    for (const auto& [key, name] : table) EXPECT_EQ(getKeyName(key), name) << int(key);
}

TEST_F(KeyNames, KeysOfNamesMatchExactly) {
    const std::pair<std::string_view, Key> table[] = {
        {"return", 58}, {"Return", 0}, {"RETURN", 0}, {"return ", 0}, {"f10", 11}, {"F10", 0},
        // "unknown" is key 0, which is also what a name without a key gives.
        {"unknown", 0}, {"no such key", 0}, {"", 0},
    };
    for (const auto& [name, key] : table) EXPECT_EQ(getKeyCode(name), key) << name;
    for (Key key = 1; key < NamedKeyCount; ++key) EXPECT_EQ(getKeyCode(getKeyName(key)), key) << int(key);
}

// Later calls (every test's set-up makes one) leave the names, and the texts read before, as they were.
TEST_F(KeyNames, RegisteringAgainChangesNothing) {
    const std::string_view before = getKeyName(67);
    initKeyNames();
    EXPECT_EQ(getKeyName(67).data(), before.data());
    EXPECT_EQ(before, "pageup");
    EXPECT_EQ(getKeyCode("pageup"), 67);
}

// In a child process of its own, where nothing has registered the names yet.
TEST(KeyNamesDeathTest, MapsAreEmptyUntilInitialisedAndTakeRegisteredNames) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int failures = 0;
            const auto check = [&](bool ok) { failures += ok ? 0 : 1; };
            check(getKeyName(0).empty() && getKeyName(37).empty());
            check(getKeyCode("a") == 0 && getKeyCode("escape") == 0);
            initKeyNames();
            check(getKeyName(37) == "a" && getKeyCode("escape") == 1);
            // A key without a name takes one; a named key takes a new one, found by both names.
            registerKeyName(72, "lshift");
            check(getKeyName(72) == "lshift" && getKeyCode("lshift") == 72);
            registerKeyName(37, "A");
            check(getKeyName(37) == "A" && getKeyCode("A") == 37);
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
