#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "util/fs/path.h"

namespace {

struct Case {
    std::string_view input;
    std::string_view expected;
};

TEST(FsPath, NormalizePath) {
    const Case cases[] = {
        {"", ""},
        {"a\\b//c/", "a/b/c"},
        {"//server//share", "/server/share"},
        {"/", ""},
        {"srt://x//y/", "srt://x/y"},
        {"file:///tmp", "file:///tmp"},
        {"a//b://c//d", "a//b://c/d"},  // everything up to the first "://" is kept
        {"srt://", "srt:/"},            // the trailing-slash rule reaches into the prefix
        {"./a/../b", "./a/../b"},
        {"C:\\Users\\Me\\", "C:/Users/Me"},
        {"a/\\/b", "a/b"},
        {"Mixed/Case", "Mixed/Case"},
    };
    for (const Case& c : cases) EXPECT_EQ(fs::normalizePath(c.input), c.expected) << "input: " << c.input;
}

TEST(FsPath, SanitizeFileName) {
    const Case cases[] = {
        {" A:B/C? ", "A.B_C?"},
        {"<x>|y", "[x]_y"},
        {"a\"b*c\\d", "a_b_c_d"},
        {"a,b;c", "a.b.c"},
        {"\t\n  spaced name \r\v\f", "spaced name"},
        {"   ", ""},
        {"Ærø – ü", "Ærø – ü"},  // multi-byte characters pass untouched
    };
    for (const Case& c : cases) EXPECT_EQ(fs::sanitizeFileName(c.input), c.expected) << "input: " << c.input;
}

TEST(FsPath, EnsureExtension) {
    struct ExtCase {
        std::string_view path;
        std::string_view ext;
        std::string_view expected;
    };
    const ExtCase cases[] = {
        {"photo", "jpeg", "photo.jpeg"},
        {"photo.jpeg", "jpeg", "photo.jpeg"},
        {"photo.png", "jpeg", "photo.png.jpeg"},
        {"photo.JPEG", "jpeg", "photo.JPEG"},  // already carries it, in another case
        {"photo.Jpeg", "JPEG", "photo.Jpeg"},
        {"photo.xjpegx", "jpeg", "photo.xjpegx.jpeg"},
        {"photo.jpegx", "jpeg", "photo.jpegx.jpeg"},
        {"photo.", "jpeg", "photo..jpeg"},
        {"", "jpeg", ".jpeg"},
        {".jpeg", "jpeg", ".jpeg"},
        {"a.b/photo.tar.gz", "gz", "a.b/photo.tar.gz"},
        {"a.b/photo.tar.gz", "tar", "a.b/photo.tar.gz.tar"},
        // A dot in a directory name must never cut the path: these used to name another file.
        {"shots.jpeg/picture", "jpeg", "shots.jpeg/picture.jpeg"},
        {"/home/u/my.pngfiles/report", "png", "/home/u/my.pngfiles/report.png"},
        {"/home/u/my.png/report", "png", "/home/u/my.png/report.png"},
        {"photo", "", "photo."},
        {"photo.", "", "photo."},
        {"photo.png", "", "photo.png."},
    };
    for (const ExtCase& c : cases) {
        EXPECT_EQ(fs::ensureExtension(c.path, c.ext), c.expected) << "path: " << c.path << " ext: " << c.ext;
    }
}

TEST(FsPath, ParentPathFileNameAndExtension) {
    EXPECT_EQ(fs::parentPath("a/b/c"), "a/b");
    EXPECT_EQ(fs::parentPath("/c"), "");
    EXPECT_EQ(fs::parentPath("name.txt"), "name.txt");
    EXPECT_EQ(fs::parentPath("a/b/"), "a/b");
    EXPECT_EQ(fs::parentPath("a\\b"), "a\\b");  // only "/" separates here

    EXPECT_EQ(fs::fileName("a/b.tar.gz", false), "b.tar");
    EXPECT_EQ(fs::fileName("a/b.tar.gz", true), "b.tar.gz");
    EXPECT_EQ(fs::fileName("a/.hidden", false), "");
    EXPECT_EQ(fs::fileName("a/.hidden", true), ".hidden");
    EXPECT_EQ(fs::fileName("a/b/", false), "");
    EXPECT_EQ(fs::fileName("a/b/", true), "");
    EXPECT_EQ(fs::fileName("plain", false), "plain");
    EXPECT_EQ(fs::fileName("a.d/b", false), "b");

    EXPECT_EQ(fs::extension("a/b.tar.gz"), "gz");
    EXPECT_EQ(fs::extension("a.d/b"), "");
    EXPECT_EQ(fs::extension(".hidden"), "hidden");
    EXPECT_EQ(fs::extension("name."), "");
    EXPECT_EQ(fs::extension("IMG.JPG"), "JPG");
}

TEST(FsPath, ViewsPointIntoTheArgument) {
    std::string path = "dir/sub/file.txt";
    std::string_view name = fs::fileName(path, true);
    EXPECT_EQ(name.data(), path.data() + 8);
    EXPECT_EQ(fs::extension(path).data(), path.data() + 13);
    EXPECT_EQ(fs::parentPath(path).data(), path.data());
}

}  // namespace
