#pragma once
// Synchronous file handle over one stdio stream with 64-bit offsets, and whole-file helpers.
// Input/output failures come back as false or zero results, never as exceptions.

#include <cstddef>
#include <string_view>

#include "util/types.h"
#include "util/uniqdata.h"

class File {
public:
    enum class SeekOrigin { Start, Current, End };

    File();
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens with a stdio mode ("rb", "r", "wb" ...); the descriptor is not inherited by child
    // processes. A File that is still open is closed first. False leaves the File closed and the
    // reason in errno (see fs::errorText).
    bool open(std::string_view path, const char* mode);
    bool isOpen() const;

    // Byte counts; short at end of file or on error, 0 on a closed File.
    std::size_t read(void* destination, std::size_t count);
    std::size_t write(const void* source, std::size_t count);

    bool seek(i64 offset);
    bool seek(i64 offset, SeekOrigin origin);
    bool seekToEnd();
    // -1 on a closed File or when the position cannot be read.
    i64 tell() const;
    // True on a closed File.
    bool isEof() const;
    // -1 on a closed File.
    int fileno() const;
    void close();

    // The whole file from its start; the position is at its end afterwards. On failure (closed
    // File, size unknown, short read) the buffer is empty and the flag is set; an empty file
    // gives an empty buffer with the flag clear.
    uniqdata<unsigned char> readAll(bool* error = nullptr);

private:
    struct State;
    uniqptr<State> state_;
};

// Replaces the file at `path` with `size` bytes of `data`. The bytes go to a temporary file in
// the same directory that is flushed to disk and renamed over the target, so the target never
// holds a half-written file. A symbolic link is written through to its target; an existing
// file keeps its permission bits. False when anything failed; then the target is unchanged and
// no temporary file is left behind.
bool writeFile(std::string_view path, const void* data, std::size_t size);

namespace fs {

// True when a new file can be created in the directory: a file with a fresh random name is
// created exclusively and removed again.
bool isDirectoryWritable(std::string_view directory);

}  // namespace fs
