#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_text.h"
#include "util/fs/filesystem.h"
#include "util/fs/scratch_dir.h"

namespace {

namespace stdfs = std::filesystem;

void writeText(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

using test_files::readText;

class FsWrappers : public ::testing::Test {
protected:
    void SetUp() override {
        writeText(dir / "file.txt", "hello");
        writeText(dir / "empty.txt", "");
        stdfs::create_directory(dir / "sub");
        stdfs::create_directory(dir / "emptydir");
        stdfs::create_symlink(dir / "file.txt", dir / "link-to-file");
        stdfs::create_symlink(dir / "sub", dir / "link-to-dir");
        stdfs::create_symlink(dir / "nowhere", dir / "dangling");
        // A link loop: its status cannot be read at all, which is an error, not "missing".
        stdfs::create_symlink(dir / "loop-b", dir / "loop-a");
        stdfs::create_symlink(dir / "loop-a", dir / "loop-b");
    }

    ScratchDir dir;
};

TEST_F(FsWrappers, StatusQueriesFollowLinksAndTreatMissingAsPlainFalse) {
    struct Row {
        std::string name;
        bool exists, isDirectory, isRegularFile, error;
    };
    const Row rows[] = {
        {"file.txt", true, false, true, false},
        {"sub", true, true, false, false},
        {"link-to-file", true, false, true, false},
        {"link-to-dir", true, true, false, false},
        {"dangling", false, false, false, false},
        {"missing", false, false, false, false},
        {"file.txt/below", false, false, false, false},  // a file used as a directory
        {"loop-a", false, false, false, true},
        {std::string(300, 'n'), false, false, false, true},  // name too long
    };
    for (const Row& row : rows) {
        std::string path = dir / row.name;
        bool error = !row.error;  // the flag must be overwritten either way
        EXPECT_EQ(fs::exists(path, &error), row.exists) << row.name;
        EXPECT_EQ(error, row.error) << row.name;
        error = !row.error;
        EXPECT_EQ(fs::isDirectory(path, &error), row.isDirectory) << row.name;
        EXPECT_EQ(error, row.error) << row.name;
        error = !row.error;
        EXPECT_EQ(fs::isRegularFile(path, &error), row.isRegularFile) << row.name;
        EXPECT_EQ(error, row.error) << row.name;
    }
    EXPECT_TRUE(fs::exists(dir / "file.txt"));  // the flag is optional
}

TEST_F(FsWrappers, SizeAndEmptiness) {
    bool error = true;
    EXPECT_EQ(fs::fileSize(dir / "file.txt", &error), 5u);
    EXPECT_FALSE(error);
    EXPECT_EQ(fs::fileSize(dir / "empty.txt", &error), 0u);
    EXPECT_FALSE(error);
    // The flag tells a missing file from an empty one.
    EXPECT_EQ(fs::fileSize(dir / "missing", &error), 0u);
    EXPECT_TRUE(error);

    EXPECT_TRUE(fs::isEmpty(dir / "empty.txt", &error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(fs::isEmpty(dir / "emptydir", &error));
    EXPECT_FALSE(fs::isEmpty(dir / "file.txt", &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(fs::isEmpty(dir.path(), &error));
    EXPECT_FALSE(fs::isEmpty(dir / "missing", &error));
    EXPECT_TRUE(error);
}

TEST_F(FsWrappers, CreateDirectories) {
    bool error = true;
    EXPECT_TRUE(fs::createDirectory(dir / "new", &error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(stdfs::is_directory(dir / "new"));
    EXPECT_TRUE(fs::createDirectory(dir / "new", &error));  // existing is fine
    EXPECT_FALSE(error);

    EXPECT_FALSE(fs::createDirectory(dir / "a/b", &error));  // parent missing
    EXPECT_TRUE(error);
    EXPECT_FALSE(stdfs::exists(dir / "a"));
    EXPECT_FALSE(fs::createDirectory(dir / "file.txt", &error));  // a file is in the way
    EXPECT_TRUE(error);
    EXPECT_EQ(readText(dir / "file.txt"), "hello");

    EXPECT_TRUE(fs::createDirectories(dir / "a/b/c", &error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(stdfs::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(fs::createDirectories(dir / "a/b/c", &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(fs::createDirectories(dir / "file.txt/x/y", &error));
    EXPECT_TRUE(error);
}

TEST_F(FsWrappers, RenameAndCopy) {
    bool error = true;
    writeText(dir / "other.txt", "other");
    EXPECT_TRUE(fs::rename(dir / "other.txt", dir / "file.txt", &error));  // replaces
    EXPECT_FALSE(error);
    EXPECT_EQ(readText(dir / "file.txt"), "other");
    EXPECT_FALSE(stdfs::exists(dir / "other.txt"));
    EXPECT_FALSE(fs::rename(dir / "missing", dir / "x", &error));
    EXPECT_TRUE(error);

    EXPECT_TRUE(fs::copyFile(dir / "file.txt", dir / "copy.txt", &error));
    EXPECT_FALSE(error);
    EXPECT_EQ(readText(dir / "copy.txt"), "other");
    writeText(dir / "copy.txt", "keep me");
    EXPECT_FALSE(fs::copyFile(dir / "file.txt", dir / "copy.txt", &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(readText(dir / "copy.txt"), "keep me");
    EXPECT_FALSE(fs::copyFile(dir / "missing", dir / "copy2.txt", &error));
    EXPECT_TRUE(error);
}

TEST_F(FsWrappers, RemoveChecksTheKindFirst) {
    bool error = false;
    EXPECT_FALSE(fs::removeFile(dir / "sub", &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(stdfs::is_directory(dir / "sub"));
    EXPECT_FALSE(fs::removeFile(dir / "missing", &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(fs::removeFile(dir / "file.txt", &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(stdfs::exists(dir / "file.txt"));

    writeText(dir / "sub/inner.txt", "x");
    EXPECT_FALSE(fs::removeDirectory(dir / "sub", &error));  // not empty
    EXPECT_TRUE(error);
    EXPECT_TRUE(stdfs::exists(dir / "sub/inner.txt"));
    EXPECT_FALSE(fs::removeDirectory(dir / "empty.txt", &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(stdfs::exists(dir / "empty.txt"));
    EXPECT_TRUE(fs::removeDirectory(dir / "emptydir", &error));
    EXPECT_FALSE(error);

    EXPECT_FALSE(fs::removeAll(dir / "missing", &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(fs::removeAll(dir / "sub", &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(stdfs::exists(dir / "sub"));
    EXPECT_TRUE(fs::removeAll(dir / "dangling", &error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(stdfs::is_symlink(dir / "dangling"));
}

TEST_F(FsWrappers, PathForms) {
    bool error = true;
    EXPECT_EQ(fs::relative(dir / "sub", dir / "sub", &error), ".");
    EXPECT_FALSE(error);
    EXPECT_EQ(fs::relative(dir / "sub//x/", dir.path(), &error), "sub/x");
    EXPECT_EQ(fs::relative(dir.path(), dir / "sub", &error), "..");
    // Links are resolved before the relative form is taken.
    EXPECT_EQ(fs::relative(dir / "link-to-dir/y", dir.path(), &error), "sub/y");

    std::string expectedCanonical = stdfs::canonical(dir.path()).native() + "/sub";
    EXPECT_EQ(fs::canonical(dir / "link-to-dir", &error), expectedCanonical);
    EXPECT_FALSE(error);
    EXPECT_EQ(fs::canonical(dir / "sub/../sub/", &error), expectedCanonical);
    EXPECT_EQ(fs::canonical(dir / "missing", &error), "");
    EXPECT_TRUE(error);

    std::string current = stdfs::current_path().native();
    EXPECT_EQ(fs::absolute("x//y/", &error), current + "/x/y");
    EXPECT_FALSE(error);
    EXPECT_EQ(fs::absolute("/a/../b"), "/a/../b");  // nothing resolved
    EXPECT_EQ(fs::relativeToCurrentPath(current + "/p/q", &error), "p/q");
    EXPECT_FALSE(error);
}

TEST(FsConversions, ParentDirectoryAndLexicallyNormal) {
    EXPECT_EQ(fs::parentDirectory("name.txt"), "");
    EXPECT_EQ(fs::parentDirectory("a/b/"), "a/b");
    EXPECT_EQ(fs::parentDirectory("/"), "/");
    EXPECT_EQ(fs::parentDirectory("a/b/c.txt"), "a/b");

    EXPECT_EQ(fs::lexicallyNormal("a/./b/../c/"), "a/c");
    EXPECT_EQ(fs::lexicallyNormal("a//b"), "a/b");
    EXPECT_EQ(fs::lexicallyNormal("../x"), "../x");
}

TEST(FsConversions, LastWriteTimeOrdersFilesAndThrowsWhenMissing) {
    ScratchDir dir;
    writeText(dir / "old", "1");
    writeText(dir / "new", "2");
    auto now = stdfs::file_time_type::clock::now();
    stdfs::last_write_time(dir / "old", now - std::chrono::hours(2));
    stdfs::last_write_time(dir / "new", now - std::chrono::hours(1));
    Optional<i64> oldTime = fs::lastWriteTime(dir / "old");
    Optional<i64> newTime = fs::lastWriteTime(dir / "new");
    ASSERT_TRUE(oldTime && newTime);
    EXPECT_EQ(*newTime - *oldTime, 3600);
    EXPECT_THROW((void)fs::lastWriteTime(dir / "missing"), stdfs::filesystem_error);
}

TEST(FsConversions, ErrorTextDescribesErrno) {
    errno = ENOENT;
    EXPECT_EQ(fs::errorText(), "No such file or directory");
    errno = EACCES;
    EXPECT_EQ(fs::errorText(), "Permission denied");
}

}  // namespace
