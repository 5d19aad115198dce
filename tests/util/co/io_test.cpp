#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "co_test_support.h"
#include "util/co/coro.h"
#include "util/co/io.h"
#include "util/fs/scratch_dir.h"

namespace {

using co_test::Clock;
using co_test::msSince;

void writeText(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string textOf(const uniqdata<unsigned char>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The descriptors of this process that refer to `path`.
std::vector<int> descriptorsOf(const std::string& path) {
    std::vector<int> found;
    const auto wanted = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(entry.path(), ec);
        if (!ec && target == wanted) found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
}

class CoIo : public ::testing::Test {
protected:
    Shared<co::TaskRunner> runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    ScratchDir dir;

    boost::asio::io_context& loop() { return runner->ioContext(); }

    // Runs the task on the runner and returns its value.
    template <class T>
    T run(co::Task<T> task) {
        std::optional<T> out;
        runner->startTask([](co::Task<T> task, std::optional<T>& out) -> co::Task<void> {
            out.emplace(co_await std::move(task));
        }(std::move(task), out));
        EXPECT_TRUE(co_test::pollUntil(*runner, [&] { return out.has_value(); }));
        return std::move(*out);
    }

    AsyncResult<> open(co::io::File& file, const std::string& path, std::string_view mode) {
        return run(file.open(loop(), path, mode));
    }
};

TEST_F(CoIo, OpeningAMissingPathReportsThePathAndTheSystemReason) {
    co::io::File file;
    const std::string path = dir / "missing.bin";
    const AsyncResult<> opened = open(file, path, "rb");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.errorText(), "Failed to open file \"" + path + "\": No such file or directory");
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.tell(), 0);
}

// Writing a shorter file over a longer one must not leave the old tail behind, and every letter
// of the mode counts in either case.
TEST_F(CoIo, ModesFollowFopen) {
    struct Case {
        const char* mode;
        bool writes;
        const char* content;
    };
    const Case cases[] = {
        {"r", false, "0123456789"},  {"rb", false, "0123456789"}, {"", false, "0123456789"},
        {"r+", true, "ab23456789"},  {"w", true, "ab"},           {"wb", true, "ab"},
        {"W", true, "ab"},           {"w+", true, "ab"},          {"rw", true, "ab"},
        {"a", true, "0123456789ab"}, {"ab", true, "0123456789ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string path = dir / "modes.bin";
        writeText(path, "0123456789");
        co::io::File file;
        ASSERT_TRUE(open(file, path, c.mode));
        const AsyncResult<u64> written = run(file.write("ab", 2, 1000));
        EXPECT_EQ(written.ok(), c.writes) << written.errorText();
        if (!c.writes) {
            EXPECT_EQ(written.errorText(), "Failed to write: Bad file descriptor");
        }
        file.close();
        EXPECT_EQ(readText(path), c.content);
    }
}

TEST_F(CoIo, WriteModeCreatesTheFile) {
    const std::string path = dir / "new.bin";
    co::io::File file;
    ASSERT_TRUE(open(file, path, "wb"));
    EXPECT_EQ(run(file.write("hello", 5, 1000)).get(), 5u);
    EXPECT_EQ(file.tell(), 5);
    file.close();
    EXPECT_EQ(readText(path), "hello");
}

TEST_F(CoIo, DescriptorsAreNotInheritedByChildProcesses) {
    const std::string path = dir / "cloexec.bin";
    for (const char* mode : {"wb", "rb"}) {
        SCOPED_TRACE(mode);
        co::io::File file;
        ASSERT_TRUE(open(file, path, mode));
        const std::vector<int> fds = descriptorsOf(path);
        ASSERT_EQ(fds.size(), 1u);
        EXPECT_TRUE(fcntl(fds[0], F_GETFD) & FD_CLOEXEC);
    }
}

TEST_F(CoIo, EveryOperationOnAFileThatIsNotOpenFails) {
    co::io::File file;
    char buffer[4];
    EXPECT_EQ(run(file.write("x", 1, 10)).errorText(), "File is not open");
    EXPECT_EQ(run(file.read_async(buffer, 4, 10)).errorText(), "File is not open");
    EXPECT_EQ(file.read(buffer, 4, 10).errorText(), "File is not open");
    EXPECT_EQ(run(file.tell_internal(10)).errorText(), "File is not open");
    EXPECT_EQ(run(file.seek_whence_async(0, SEEK_SET, 10)).errorText(), "File is not open");
    EXPECT_EQ(file.seek_whence(0, SEEK_SET, 10).errorText(), "File is not open");
    EXPECT_EQ(run(file.get_size(10)).errorText(), "File is not open");
    EXPECT_EQ(run(file.read_all(10)).errorText(), "File is not open");
    EXPECT_EQ(file.tell(), 0);
}

TEST_F(CoIo, ReadsAdvanceThePositionAndStopAtTheEnd) {
    const std::string path = dir / "ten.bin";
    writeText(path, "0123456789");
    co::io::File file;
    ASSERT_TRUE(open(file, path, "rb"));
    char buffer[16] = {};
    EXPECT_EQ(run(file.read_async(buffer, 0, 10)).get(), 0);
    EXPECT_EQ(run(file.read_async(buffer, 4, 10)).get(), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.tell(), 4);
    EXPECT_EQ(run(file.read_async(buffer, 16, 10)).get(), 6);
    EXPECT_EQ(run(file.read_async(buffer, 16, 10)).get(), 0);
    EXPECT_EQ(file.tell(), 10);
}

TEST_F(CoIo, SizeLeavesTheOffsetWhereItWas) {
    const std::string path = dir / "thousand.bin";
    writeText(path, std::string(1000, 'x'));
    co::io::File file;
    ASSERT_TRUE(open(file, path, "rb"));
    EXPECT_EQ(run(file.seek_whence_async(100, SEEK_SET, 10)).get(), 100u);
    EXPECT_EQ(run(file.get_size(10)).get(), 1000u);
    EXPECT_EQ(file.tell(), 100);
    EXPECT_EQ(run(file.tell_internal(10)).get(), 100u);
    EXPECT_EQ(run(file.seek_whence_async(0, SEEK_END, 10)).get(), 1000u);
    EXPECT_EQ(file.tell(), 1000);
    EXPECT_EQ(run(file.seek_whence_async(-1, SEEK_SET, 10)).errorText(), "Failed to seek: Invalid argument");
}

TEST_F(CoIo, BlockingReadAndSeekServeThreadsThatAreNotCoroutines) {
    const std::string path = dir / "blocking.bin";
    writeText(path, "abcdefgh");
    co::io::File file;
    ASSERT_TRUE(open(file, path, "rb"));
    std::string seen;
    std::thread([&] {
        char buffer[3];
        ASSERT_EQ(file.seek_whence(5, SEEK_SET, 1000).get(), 5u);
        const AsyncResult<i64> count = file.read(buffer, 3, 1000);
        ASSERT_EQ(count.get(), 3);
        seen.assign(buffer, 3);
    }).join();
    EXPECT_EQ(seen, "fgh");
    EXPECT_EQ(file.tell(), 8);
}

TEST_F(CoIo, ReadAllReturnsTheWholeContentFromTheStart) {
    const std::string path = dir / "all.bin";
    writeText(path, "whole content");
    co::io::File file;
    ASSERT_TRUE(open(file, path, "rb"));
    ASSERT_TRUE(run(file.seek_whence_async(6, SEEK_SET, 10)));
    AsyncResult<uniqdata<unsigned char>> content = run(file.read_all(1000));
    ASSERT_TRUE(content) << content.errorText();
    EXPECT_EQ(textOf(content.get()), "whole content");
    EXPECT_EQ(file.tell(), 13);

    const std::string emptyPath = dir / "empty.bin";
    writeText(emptyPath, "");
    co::io::File empty;
    ASSERT_TRUE(open(empty, emptyPath, "rb"));
    AsyncResult<uniqdata<unsigned char>> nothing = run(empty.read_all(1000));
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing.get().size(), 0u);
    EXPECT_EQ(nothing.get().data(), nullptr);
}

TEST_F(CoIo, ReadAllRefusesFilesAboveOneGibibyte) {
    const std::string path = dir / "huge.bin";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(co::io::kMaxWholeFileSize + 1)), 0);  // sparse
    ::close(fd);
    co::io::File file;
    ASSERT_TRUE(open(file, path, "rb"));
    EXPECT_EQ(run(file.read_all(1000)).errorText(), "File is too big");
}

TEST_F(CoIo, ReadWholeFileReportsTheOpenErrorAndClosesItsDescriptor) {
    const std::string missing = dir / "nothing.bin";
    Expected<uniqdata<unsigned char>, ErrorData> failed = run(co::io::read_whole_file(loop(), missing));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().message, "Failed to open file \"" + missing + "\": No such file or directory");

    const std::string path = dir / "whole.bin";
    writeText(path, "bytes");
    Expected<uniqdata<unsigned char>, ErrorData> read = run(co::io::read_whole_file(loop(), path));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(textOf(*read), "bytes");
    EXPECT_TRUE(descriptorsOf(path).empty());
}

TEST_F(CoIo, OpeningAgainClosesTheEarlierDescriptorAndCloseIsIdempotent) {
    const std::string first = dir / "first.bin";
    const std::string second = dir / "second.bin";
    writeText(first, "1");
    writeText(second, "2");
    co::io::File file;
    ASSERT_TRUE(open(file, first, "rb"));
    ASSERT_FALSE(open(file, dir / "absent.bin", "rb"));
    EXPECT_EQ(descriptorsOf(first).size(), 1u) << "a failed open keeps the file that was open";
    ASSERT_TRUE(open(file, second, "rb"));
    EXPECT_TRUE(descriptorsOf(first).empty());
    EXPECT_EQ(descriptorsOf(second).size(), 1u);
    file.close();
    file.close();
    EXPECT_TRUE(descriptorsOf(second).empty());
    EXPECT_FALSE(file.isOpen());
}

class CoIoFifo : public CoIo {
protected:
    void SetUp() override { ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0); }
    void TearDown() override {
        if (peer >= 0) ::close(peer);
    }

    std::string fifo = dir / "fifo";
    int peer = -1;
};

// A writer that keeps the FIFO open without writing: every read would block.
TEST_F(CoIoFifo, ReadTimesOutWhileTheWriterSendsNothing) {
    co::io::File file;
    ASSERT_TRUE(open(file, fifo, "rb"));
    peer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(peer, 0);
    char buffer[16];

    const auto start = Clock::now();
    AsyncResult<i64> timedOut = run(file.read_async(buffer, sizeof buffer, 50));
    EXPECT_EQ(timedOut.errorText(), "Read timeout exceeded");
    EXPECT_GE(msSince(start), 50);

    EXPECT_EQ(run(file.read_async(buffer, sizeof buffer, 0)).errorText(), "Read timeout exceeded");
    EXPECT_EQ(file.read(buffer, sizeof buffer, 20).errorText(), "Read timeout exceeded");
    EXPECT_EQ(file.tell(), 0);

    // Data that arrives while the read waits is delivered.
    runner->startTask([](int peer) -> co::Task<void> {
        co_await co::delay(20);
        EXPECT_EQ(::write(peer, "late", 4), 4);
    }(peer));
    AsyncResult<i64> late = run(file.read_async(buffer, sizeof buffer, 5000));
    ASSERT_EQ(late.get(), 4);
    EXPECT_EQ(std::string(buffer, 4), "late");
}

// A reader that does not read: the first write takes what fits, the next one times out.
TEST_F(CoIoFifo, WriteToAFullPipeIsShortThenTimesOut) {
    peer = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(peer, 0);
    co::io::File file;
    ASSERT_TRUE(open(file, fifo, "wb"));
    const std::string big(4 << 20, 'p');
    const AsyncResult<u64> first = run(file.write(big.data(), big.size(), 50));
    ASSERT_TRUE(first) << first.errorText();
    EXPECT_GT(first.get(), 0u);
    EXPECT_LT(first.get(), big.size());
    EXPECT_EQ(run(file.write(big.data(), big.size(), 20)).errorText(), "Write timeout exceeded");
}

}  // namespace
