#pragma once
// co::io: local files for coroutines, without a worker thread.
//
// A File owns one POSIX descriptor, always opened non-blocking and close-on-exec. Every
// operation makes its system call directly on the calling thread; when the call reports that it
// would block (pipes, FIFOs, devices), the coroutine operations wait at least one millisecond on
// the runner's timer and try again, the blocking ones sleep their thread for that millisecond,
// until the call's time-out (milliseconds) has passed. Regular files never report it, so for them
// each operation is exactly one system call.
//
//   co::io::File file;
//   if (auto opened = co_await file.open(runner.ioContext(), path, "rb"); !opened) return ...;
//   AsyncResult<uniqdata<unsigned char>> bytes = co_await file.read_all(10000);
//
// Failures come back as error texts inside the results; nothing is logged. Operations on one File
// must not overlap.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/types.h"
#include "util/uniqdata.h"

namespace co::io {

// The largest file that read_all and read_whole_file accept.
inline constexpr u64 kMaxWholeFileSize = 1'073'741'824;

class File {
public:
    // Not open: position 0, no descriptor.
    File();
    // Closes the descriptor when it is open.
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens with an fopen-style mode, letters in either case: "r" reads; "w" writes, creating the
    // file and cutting it to length 0; "a" writes at the end, creating the file; "+" adds the
    // other direction. Other letters (b, t ...) are ignored; no letter opens for reading. Created
    // files get 0666 less the umask. On success a descriptor opened before is closed; a failure
    // ("Failed to open file \"{path}\": {reason}") leaves it open. The position becomes 0 either
    // way. The event loop is not used: the call never suspends.
    Task<AsyncResult<>> open(boost::asio::io_context& loop, std::string_view path, std::string_view mode);
    // Closes the descriptor when it is open.
    void close();
    bool isOpen() const;

    // The position as this File's own operations left it; no system call.
    i64 tell() const;

    // One write call: the count it accepted (a short write is not continued).
    Task<AsyncResult<u64>> write(const void* data, size_t size, u32 timeoutMs);
    // One read call: the count read, 0 at the end of the file, the call's negative result (with no
    // error text) when it failed.
    Task<AsyncResult<i64>> read_async(void* buffer, size_t size, u32 timeoutMs);
    // read_async for threads that are not coroutines: blocks the calling thread.
    AsyncResult<i64> read(void* buffer, size_t size, u32 timeoutMs);
    // The descriptor's offset, which also becomes the position.
    Task<AsyncResult<u64>> tell_internal(u32 timeoutMs);
    // lseek with whence 0 (start), 1 (current) or 2 (end); the new offset from the start.
    Task<AsyncResult<u64>> seek_whence_async(int64_t offset, int whence, u32 timeoutMs);
    // seek_whence_async for threads that are not coroutines: blocks the calling thread.
    AsyncResult<u64> seek_whence(int64_t offset, int whence, u32 timeoutMs);
    // The size in bytes; the offset and the position are back where they were afterwards. Each
    // inner step gets the whole time-out.
    Task<AsyncResult<u64>> get_size(u32 timeoutMs);
    // The size in bytes as the file system reports it (fstat): one system call that neither
    // waits nor moves the offset, for threads that are not coroutines.
    AsyncResult<u64> stat_size() const;
    // The whole content from the start: one buffer of the file's size, filled by as many reads as
    // it takes. "File is too big" above kMaxWholeFileSize; a file that ends early is an error.
    Task<AsyncResult<uniqdata<unsigned char>>> read_all(u32 timeoutMs);

private:
    struct Record;
    uniqptr<Record> record_;
};

// Opens the path for reading and returns its whole content (10000 ms per step).
Task<Expected<uniqdata<unsigned char>, ErrorData>> read_whole_file(boost::asio::io_context& loop,
                                                                   std::string_view path);

// Completes after at least one millisecond on the awaiting task's loop.
Task<void> wait_async();

}  // namespace co::io
