// Names of rendered files: numbering within one start, the container as extension, and names
// that can never leave the chosen directory whatever the media is called.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoding/output_naming.h"

namespace {

TEST(OutputNaming, RepeatsAreNumberedFromTwoAndAnEmptyBaseIsUntitled) {
    std::vector<std::string> used;
    EXPECT_EQ(encoding::makeOutputPath("mp4", "/tmp/out", "", used), "/tmp/out/Untitled.mp4");
    EXPECT_EQ(encoding::makeOutputPath("webm", "/tmp/out/", "Goal", used), "/tmp/out/Goal.webm");
    EXPECT_EQ(encoding::makeOutputPath("webm", "/tmp/out", "Goal", used), "/tmp/out/Goal (2).webm");
    EXPECT_EQ(encoding::makeOutputPath("webm", "/tmp//out", "Goal", used), "/tmp/out/Goal (3).webm");
    EXPECT_EQ(encoding::makeOutputPath("mkv", "/tmp/out", "Goal", used), "/tmp/out/Goal.mkv") << "another container";
    // Two names that become one file name after the replacements still get two files.
    EXPECT_EQ(encoding::makeOutputPath("mp4", "/tmp/out", "a/b", used), "/tmp/out/a_b.mp4");
    EXPECT_EQ(encoding::makeOutputPath("mp4", "/tmp/out", "a_b", used), "/tmp/out/a_b (2).mp4");
    EXPECT_EQ(used.size(), 7u);
}

TEST(OutputNaming, EveryNameStaysInsideTheDirectory) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {".hidden clip.mkv", "hidden clip.mkv"},
        {"a/b:c.mp4", "a_b.c.mp4"},
        {"<x>.mp4", "[x].mp4"},
        {"../../etc/passwd.mp4", "_.._etc_passwd.mp4"},
        {"..", "Untitled"},
        {"/", "_"},
        {"  . .mp4", "mp4"},
        {"a\\b|c*d\"e.mov", "a_b_c_d_e.mov"},
        {"line\nbreak\ttab\x7f.mp4", "line_break_tab_.mp4"},
        {"", "Untitled"},
        {"...", "Untitled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = encoding::joinOutputPath("/tmp/out/", c.file);
        EXPECT_EQ(path, std::string("/tmp/out/") + c.expected);
        const std::string name = path.substr(std::string("/tmp/out/").size());
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_NE(name.front(), '.');
        for (char ch : name) EXPECT_GE(static_cast<unsigned char>(ch), 0x20u);
    }
}

}  // namespace
