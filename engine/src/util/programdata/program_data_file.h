#pragma once
// A handle on one entry of the resource archive, read as a stream, and the read of a whole
// entry in one call.
//
// A locking handle (the default) takes the archive lock around each of its operations and never
// holds it between calls. A non-locking handle is for code that holds the lock already
// (ProgramData::lock) for the handle's whole use.

#include <string_view>

#include "util/types.h"
#include "util/uniqdata.h"

class ProgramDataFile {
public:
    ProgramDataFile() = default;
    // A moved-from handle is closed.
    ProgramDataFile(ProgramDataFile&& other) noexcept;
    ProgramDataFile& operator=(ProgramDataFile&& other) noexcept;
    ~ProgramDataFile() { close(); }

    // Looks the entry up; isOpen tells whether it was found. An open handle is closed first.
    void open(std::string_view path, bool locking = true);
    bool isOpen() const { return open_; }
    // The content length.
    u32 size() const { return size_; }
    // A read found nothing left, or the lookup failed.
    bool isAtEnd() const { return atEnd_; }

    // Delivers up to n bytes from the read position; 0 at the end. A compressed entry is
    // expanded into memory at its first read. Raises the archive's read errors and "Program
    // data: File decompression failed" or "Program data: Unexpected size difference".
    u32 read(void* destination, u32 n);

    // Moves the read position to min(offset, last byte) (0 for an empty entry) and clears the
    // at-end flag; returns the offset asked for.
    u32 seek(u32 offset);

    // Releases the expanded content and returns to the closed state.
    void close();

private:
    friend uniqdata<unsigned char> programDataReadFile(ProgramDataFile& file, std::string_view path, bool locking);

    void resetToClosed();

    u64 offset_ = 0;
    u64 position_ = 0;
    u32 size_ = 0;
    u32 storedSize_ = 0;
    bool compressed_ = false;
    uniqdata<unsigned char> content_;
    bool expanded_ = false;
    bool open_ = false;
    bool atEnd_ = false;
    bool locking_ = true;
};

// The whole content of an entry; empty when the entry is missing or empty (the handle's isOpen
// tells them apart). The handle is closed afterwards.
uniqdata<unsigned char> programDataReadFile(ProgramDataFile& file, std::string_view path, bool locking = true);
