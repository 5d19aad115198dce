// Text cut to the window event's capacity.

#include <gtest/gtest.h>

#include <string>

#include "util/sdl/utf8_cut.h"

namespace {

TEST(WindowText, CutsNeverSplitACodePoint) {
    struct Case {
        std::string text;
        std::size_t budget;
        std::size_t expected;
    };
    const std::string thirty(30, 'a');
    const Case cases[] = {
        {"short", 31, 5},
        {std::string(40, 'x'), 31, 31},
        {thirty + "\xC3\xA9", 31, 30},                 // é would be cut after its first byte
        {std::string(29, 'a') + "\xE2\x82\xAC", 31, 29},  // € needs 32 bytes
        {std::string(28, 'a') + "\xE2\x82\xAC", 31, 31},  // € ends exactly at 31
        {thirty + "\xF0\x9F\x98\x80", 31, 30},         // an emoji
        {std::string(40, '\x80'), 31, 31},             // invalid text is cut by bytes
        {std::string(29, 'a') + "\xE2\x82", 31, 29},   // an incomplete sequence at the end
    };
    for (const Case& c : cases) EXPECT_EQ(utf8PrefixLength(c.text, c.budget), c.expected) << c.text;
}

}  // namespace
