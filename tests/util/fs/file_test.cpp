#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "util/fs/file.h"
#include "util/fs/scratch_dir.h"

namespace {

namespace stdfs = std::filesystem;

using test_files::readText;

std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(File, ClosedFileDoesNothing) {
    File file;
    EXPECT_FALSE(file.isOpen());
    char buffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(file.read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(file.write(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(file.seek(0));
    EXPECT_FALSE(file.seek(0, File::SeekOrigin::End));
    EXPECT_FALSE(file.seekToEnd());
    file.close();

    bool error = false;
    EXPECT_TRUE(file.readAll(&error).empty());
    EXPECT_TRUE(error);
    EXPECT_FALSE(file.open("/nonexistent-dir/x", "rb"));
    EXPECT_FALSE(file.isOpen());
}

TEST(File, WriteReadSeekAndTell) {
    ScratchDir dir;
    std::string path = dir / "data.bin";
    File file;
    ASSERT_TRUE(file.open(path, "wb"));
    EXPECT_EQ(file.write("0123456789", 10), 10u);
    EXPECT_EQ(file.tell(), 10);
    file.close();
    EXPECT_FALSE(file.isOpen());

    ASSERT_TRUE(file.open(path, "rb"));
    char buffer[16] = {};
    EXPECT_TRUE(file.seek(3));
    EXPECT_EQ(file.read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_TRUE(file.seek(-2, File::SeekOrigin::Current));
    EXPECT_EQ(file.tell(), 5);
    EXPECT_TRUE(file.seek(-1, File::SeekOrigin::End));
    EXPECT_EQ(file.read(buffer, 16), 1u);  // short at the end
    EXPECT_EQ(buffer[0], '9');
    EXPECT_TRUE(file.isEof());
    EXPECT_TRUE(file.seekToEnd());
    EXPECT_EQ(file.tell(), 10);
    EXPECT_FALSE(file.seek(-1));  // before the start
    EXPECT_GE(file.fileno(), 0);
}

TEST(File, OffsetsBeyondFourGigabytes) {
    ScratchDir dir;
    std::string path = dir / "sparse.bin";
    constexpr i64 kFarOffset = (i64{5} << 30) + 7;  // past any 32-bit offset
    File file;
    ASSERT_TRUE(file.open(path, "wb"));
    ASSERT_TRUE(file.seek(kFarOffset));
    EXPECT_EQ(file.tell(), kFarOffset);
    ASSERT_EQ(file.write("Z", 1), 1u);
    file.close();

    ASSERT_TRUE(file.open(path, "rb"));
    ASSERT_TRUE(file.seekToEnd());
    EXPECT_EQ(file.tell(), kFarOffset + 1);
    ASSERT_TRUE(file.seek(kFarOffset));
    char c = 0;
    EXPECT_EQ(file.read(&c, 1), 1u);
    EXPECT_EQ(c, 'Z');
}

TEST(File, ReadAllReturnsTheWholeFileFromItsStart) {
    ScratchDir dir;
    std::string path = dir / "whole.bin";
    std::string content(100'000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 % 251);
    ASSERT_TRUE(writeFile(path, content.data(), content.size()));

    File file;
    ASSERT_TRUE(file.open(path, "rb"));
    char head[10];
    ASSERT_EQ(file.read(head, sizeof head), sizeof head);  // a partial read first
    bool error = true;
    uniqdata<unsigned char> all = file.readAll(&error);
    EXPECT_FALSE(error);
    ASSERT_EQ(all.size(), content.size());
    EXPECT_EQ(std::memcmp(all.data(), content.data(), content.size()), 0);
    EXPECT_EQ(file.tell(), static_cast<i64>(content.size()));

    ASSERT_TRUE(writeFile(dir / "empty", nullptr, 0));
    File empty;
    ASSERT_TRUE(empty.open(dir / "empty", "rb"));
    EXPECT_EQ(empty.readAll(&error).size(), 0u);
    EXPECT_FALSE(error);
}

TEST(File, ReadAllReportsAFailedReadInsteadOfAnUnreadTail) {
    // A write-only stream cannot be read: the size is known but the read comes back short.
    ScratchDir dir;
    std::string path = dir / "writeonly.bin";
    ASSERT_TRUE(writeFile(path, "abcdef", 6));
    File file;
    ASSERT_TRUE(file.open(path, "ab"));
    bool error = false;
    uniqdata<unsigned char> all = file.readAll(&error);
    EXPECT_TRUE(error);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(all.data(), nullptr);
}

TEST(File, ReadAllOfAPipeFailsCleanly) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "xyz", 3), 3);
    ::close(fds[1]);
    File file;
    ASSERT_TRUE(file.open(fmt::format("/proc/self/fd/{}", fds[0]), "rb"));
    ::close(fds[0]);
    bool error = false;
    EXPECT_TRUE(file.readAll(&error).empty());
    EXPECT_TRUE(error);  // no size to be had from a pipe
}

TEST(File, ReadAllOfADirectoryFailsWithoutAllocating) {
    ScratchDir dir;
    File file;
    if (!file.open(dir.path(), "rb")) GTEST_SKIP() << "directories do not open as streams here";
    bool error = false;
    EXPECT_TRUE(file.readAll(&error).empty());
    EXPECT_TRUE(error);
}

TEST(File, MovedFromFileHoldsNothing) {
    ScratchDir dir;
    std::string path = dir / "moved.txt";
    File a;
    ASSERT_TRUE(a.open(path, "wb"));
    File b(std::move(a));
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(b.isOpen());
    EXPECT_EQ(a.write("x", 1), 0u);
    EXPECT_EQ(b.write("y", 1), 1u);

    File c;
    c = std::move(b);
    EXPECT_TRUE(c.isOpen());
    // The moved-from File can be used again.
    ASSERT_TRUE(a.open(dir / "again.txt", "wb"));
    EXPECT_EQ(a.write("z", 1), 1u);
    {
        File d = std::move(c);  // destroying an open File closes and flushes it
    }
    EXPECT_EQ(readText(path), "y");
}

TEST(File, DescriptorIsNotInheritedByChildren) {
    ScratchDir dir;
    File file;
    ASSERT_TRUE(file.open(dir / "x", "wb"));
    int flags = ::fcntl(file.fileno(), F_GETFD);
    ASSERT_NE(flags, -1);
    EXPECT_TRUE(flags & FD_CLOEXEC);
}

TEST(FileWrite, WritesAndReplacesWithoutLeavingTemporaryFiles) {
    ScratchDir dir;
    std::string path = dir / "out.txt";
    ASSERT_TRUE(writeFile(path, "first version", 13));
    EXPECT_EQ(readText(path), "first version");
    ASSERT_TRUE(writeFile(path, "v2", 2));
    EXPECT_EQ(readText(path), "v2");
    ASSERT_TRUE(writeFile(path, nullptr, 0));
    EXPECT_TRUE(stdfs::exists(path));
    EXPECT_EQ(stdfs::file_size(path), 0u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST(FileWrite, LongestFileNameStillWorks) {
    ScratchDir dir;
    std::string name(255, 'n');
    ASSERT_TRUE(writeFile(dir / name, "long", 4));
    EXPECT_EQ(readText(dir / name), "long");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{name});
}

TEST(FileWrite, MissingDirectoryFailsAndCreatesNothing) {
    ScratchDir dir;
    EXPECT_FALSE(writeFile(dir / "missing/out.txt", "x", 1));
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(FileWrite, KeepsPermissionsAndWritesThroughLinks) {
    ScratchDir dir;
    std::string target = dir / "target.txt";
    ASSERT_TRUE(writeFile(target, "old", 3));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    stdfs::create_symlink(target, dir / "link.txt");

    ASSERT_TRUE(writeFile(dir / "link.txt", "new", 3));
    EXPECT_TRUE(stdfs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readText(target), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"link.txt", "target.txt"}));
}

TEST(FileWrite, FailureLeavesTheOldContent) {
    ScratchDir dir;
    std::string target = dir / "keep.txt";
    ASSERT_TRUE(writeFile(target, "precious", 8));
    // A directory where the temporary file would go that cannot take new files; root ignores
    // permissions, so use a full device instead when it is there.
    if (::access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(writeFile("/dev/full", "data", 4));  // short write is reported
    }
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        EXPECT_FALSE(writeFile(target, "garbage", 7));
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    }
    EXPECT_FALSE(writeFile(dir.path(), "x", 1));  // a directory cannot be replaced
    EXPECT_EQ(readText(target), "precious");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"keep.txt"});
}

TEST(FileProbe, IsDirectoryWritable) {
    ScratchDir dir;
    ASSERT_TRUE(writeFile(dir / "existing", "x", 1));
    EXPECT_TRUE(fs::isDirectoryWritable(dir.path()));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"existing"});

    EXPECT_FALSE(fs::isDirectoryWritable(dir / "missing"));
    EXPECT_FALSE(fs::isDirectoryWritable(dir / "existing"));  // a file, not a directory
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"existing"});

    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        EXPECT_FALSE(fs::isDirectoryWritable(dir.path()));
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    }
}

}  // namespace
