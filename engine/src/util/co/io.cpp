#include "util/co/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/ticks.h"

namespace co::io {

struct File::Record {
    i64 position = 0;
    i32 descriptor = -1;
    // errno of the last failed read, for read_all's error text.
    int lastReadError = 0;
};

namespace {

std::string systemText(int error) {
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

// A call that should be tried again: it would block, or a signal interrupted it.
bool mustRetry(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

class Deadline {
public:
    explicit Deadline(u32 timeoutMs) : start_(getTicksMs()), timeoutMs_(timeoutMs) {}
    // Strictly greater, so a time-out of 0 still allows a retry within the same millisecond.
    bool passed() const { return getTicksMs() - start_ > timeoutMs_; }

private:
    u64 start_;
    u32 timeoutMs_;
};

void sleepOneMillisecond() {
    timespec wanted{0, 1'000'000};
    timespec left{};
    while (nanosleep(&wanted, &left) == -1 && errno == EINTR) wanted = left;
}

int openFlags(std::string_view mode) {
    bool reading = false, writing = false, truncating = false, appending = false, both = false;
    for (char c : mode) {
        switch (c) {
            case 'r': case 'R': reading = true; break;
            case 'w': case 'W': writing = truncating = true; break;
            case 'a': case 'A': writing = appending = true; break;
            case '+': both = true; break;
            default: break;
        }
    }
    if (both) reading = writing = true;
    // Never inherited by child processes (dialog tools, a restarted program).
    int flags = O_NONBLOCK | O_CLOEXEC;
    if (reading && writing) flags |= O_RDWR;
    else if (writing) flags |= O_WRONLY;
    else flags |= O_RDONLY;
    // Creating and truncating follow the letters, not "+": "r+" opens an existing file only.
    if (truncating || appending) flags |= O_CREAT;
    if (truncating) flags |= O_TRUNC;
    if (appending) flags |= O_APPEND;
    return flags;
}

template <class T>
AsyncResult<T> notOpen() {
    return AsyncResult<T>::error("File is not open");
}

// One read attempt; empty when it would block or was interrupted and must be tried again. A
// failed read gives its negative count and leaves errno in `lastReadError`.
std::optional<AsyncResult<i64>> readOnce(int descriptor, void* buffer, size_t size, i64& position,
                                         int& lastReadError) {
    const ssize_t count = ::read(descriptor, buffer, size);
    if (count >= 0) {
        position += count;
        return AsyncResult<i64>(static_cast<i64>(count));
    }
    const int error = errno;
    if (mustRetry(error)) return std::nullopt;
    lastReadError = error;
    return AsyncResult<i64>(static_cast<i64>(count));
}

// One seek attempt; empty when it must be tried again.
std::optional<AsyncResult<u64>> seekOnce(int descriptor, int64_t offset, int whence, i64& position) {
    const off_t result = ::lseek(descriptor, static_cast<off_t>(offset), whence);
    if (result >= 0) {
        position = result;
        return AsyncResult<u64>(static_cast<u64>(result));
    }
    const int error = errno;
    if (mustRetry(error)) return std::nullopt;
    return AsyncResult<u64>::error(fmt::format("Failed to seek: {}", systemText(error)));
}

}  // namespace

File::File() : record_(std::make_unique<Record>()) {}

File::~File() { close(); }

File::File(File&& other) noexcept : record_(std::move(other.record_)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        record_ = std::move(other.record_);
    }
    return *this;
}

bool File::isOpen() const { return record_ && record_->descriptor >= 0; }

i64 File::tell() const { return record_ ? record_->position : 0; }

void File::close() {
    if (!isOpen()) return;
    ::close(record_->descriptor);
    record_->descriptor = -1;
}

Task<AsyncResult<>> File::open(boost::asio::io_context&, std::string_view path, std::string_view mode) {
    if (!record_) record_ = std::make_unique<Record>();
    record_->position = 0;
    const std::string zeroTerminated(path);
    const int descriptor = ::open(zeroTerminated.c_str(), openFlags(mode), 0666);
    if (descriptor < 0) {
        co_return AsyncResult<>::error(fmt::format("Failed to open file \"{}\": {}", path, systemText(errno)));
    }
    close();
    record_->descriptor = descriptor;
    co_return AsyncResult<>{};
}

Task<AsyncResult<u64>> File::write(const void* data, size_t size, u32 timeoutMs) {
    if (!isOpen()) co_return notOpen<u64>();
    Record& r = *record_;
    const Deadline deadline(timeoutMs);
    for (;;) {
        const ssize_t written = ::write(r.descriptor, data, size);
        if (written >= 0) {
            r.position += written;
            co_return static_cast<u64>(written);
        }
        const int error = errno;
        if (!mustRetry(error)) co_return AsyncResult<u64>::error(fmt::format("Failed to write: {}", systemText(error)));
        if (deadline.passed()) co_return AsyncResult<u64>::error("Write timeout exceeded");
        co_await wait_async();
    }
}

Task<AsyncResult<i64>> File::read_async(void* buffer, size_t size, u32 timeoutMs) {
    if (!isOpen()) co_return notOpen<i64>();
    Record& r = *record_;
    const Deadline deadline(timeoutMs);
    for (;;) {
        std::optional<AsyncResult<i64>> done = readOnce(r.descriptor, buffer, size, r.position, r.lastReadError);
        if (done) co_return std::move(*done);
        if (deadline.passed()) co_return AsyncResult<i64>::error("Read timeout exceeded");
        co_await wait_async();
    }
}

AsyncResult<i64> File::read(void* buffer, size_t size, u32 timeoutMs) {
    if (!isOpen()) return notOpen<i64>();
    Record& r = *record_;
    const Deadline deadline(timeoutMs);
    for (;;) {
        std::optional<AsyncResult<i64>> done = readOnce(r.descriptor, buffer, size, r.position, r.lastReadError);
        if (done) return std::move(*done);
        if (deadline.passed()) return AsyncResult<i64>::error("Read timeout exceeded");
        sleepOneMillisecond();
    }
}

Task<AsyncResult<u64>> File::tell_internal(u32 timeoutMs) {
    if (!isOpen()) co_return notOpen<u64>();
    Record& r = *record_;
    const Deadline deadline(timeoutMs);
    for (;;) {
        const off_t offset = ::lseek(r.descriptor, 0, SEEK_CUR);
        if (offset >= 0) {
            r.position = offset;
            co_return static_cast<u64>(offset);
        }
        const int error = errno;
        if (!mustRetry(error)) co_return AsyncResult<u64>::error(fmt::format("Failed to tell: {}", systemText(error)));
        if (deadline.passed()) co_return AsyncResult<u64>::error("Read timeout exceeded");
        co_await wait_async();
    }
}

Task<AsyncResult<u64>> File::seek_whence_async(int64_t offset, int whence, u32 timeoutMs) {
    if (!isOpen()) co_return notOpen<u64>();
    Record& r = *record_;
    const Deadline deadline(timeoutMs);
    for (;;) {
        std::optional<AsyncResult<u64>> done = seekOnce(r.descriptor, offset, whence, r.position);
        if (done) co_return std::move(*done);
        if (deadline.passed()) co_return AsyncResult<u64>::error("Read timeout exceeded");
        co_await wait_async();
    }
}

AsyncResult<u64> File::seek_whence(int64_t offset, int whence, u32 timeoutMs) {
    if (!isOpen()) return notOpen<u64>();
    Record& r = *record_;
    const Deadline deadline(timeoutMs);
    for (;;) {
        std::optional<AsyncResult<u64>> done = seekOnce(r.descriptor, offset, whence, r.position);
        if (done) return std::move(*done);
        if (deadline.passed()) return AsyncResult<u64>::error("Read timeout exceeded");
        sleepOneMillisecond();
    }
}

AsyncResult<u64> File::stat_size() const {
    if (!isOpen()) return notOpen<u64>();
    struct stat info {};
    if (::fstat(record_->descriptor, &info) != 0)
        return AsyncResult<u64>::error(fmt::format("Failed to stat: {}", systemText(errno)));
    return static_cast<u64>(info.st_size);
}

Task<AsyncResult<u64>> File::get_size(u32 timeoutMs) {
    AsyncResult<u64> kept = co_await tell_internal(timeoutMs);
    if (!kept) co_return kept;
    AsyncResult<u64> size = co_await seek_whence_async(0, SEEK_END, timeoutMs);
    if (!size) co_return size;
    AsyncResult<u64> back = co_await seek_whence_async(static_cast<int64_t>(kept.get()), SEEK_SET, timeoutMs);
    if (!back) co_return back;
    co_return size;
}

Task<AsyncResult<uniqdata<unsigned char>>> File::read_all(u32 timeoutMs) {
    using Result = AsyncResult<uniqdata<unsigned char>>;
    AsyncResult<u64> start = co_await seek_whence_async(0, SEEK_SET, timeoutMs);
    if (!start) co_return Result::error(start.errorText());
    AsyncResult<u64> size = co_await get_size(timeoutMs);
    if (!size) co_return Result::error(size.errorText());
    if (size.get() > kMaxWholeFileSize) co_return Result::error("File is too big");

    auto buffer = uniqdata<unsigned char>::allocate(size.get());
    // One read may return less than asked (pipes, signals): only bytes that were read are handed
    // out, never the uninitialised rest of the buffer.
    u64 filled = 0;
    while (filled < buffer.size()) {
        AsyncResult<i64> count = co_await read_async(buffer.data() + filled, buffer.size() - filled, timeoutMs);
        if (!count) co_return Result::error(count.errorText());
        if (count.get() < 0) {
            co_return Result::error(fmt::format("Failed to read: {}", systemText(record_->lastReadError)));
        }
        if (count.get() == 0) co_return Result::error("Failed to read: the file ended before its size");
        filled += static_cast<u64>(count.get());
    }
    co_return std::move(buffer);
}

Task<Expected<uniqdata<unsigned char>, ErrorData>> read_whole_file(boost::asio::io_context& loop,
                                                                   std::string_view path) {
    File file;
    AsyncResult<> opened = co_await file.open(loop, path, "rb");
    if (!opened) co_return makeError(opened.errorText());
    AsyncResult<uniqdata<unsigned char>> content = co_await file.read_all(10000);
    if (!content) co_return makeError(content.errorText());
    co_return std::move(content).get();
}

Task<void> wait_async() { co_await co::delay(1); }

}  // namespace co::io
