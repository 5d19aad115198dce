#pragma once
// The process-wide resource archive "programdata": its index and the one file stream that every
// thread reads through, under the archive lock.
//
// The file holds a count (u32), the index records (name length u8, name, offset u64 from the
// data area, stored size u32, size u32, compressed u8) and the data area; every byte is stored
// scrambled by a key of its position (util/programdata/scramble.h). Entries are read through
// ProgramDataFile (util/programdata/program_data_file.h).

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/programdata/program_data_file.h"
#include "util/types.h"

struct ProgramDataEntry {
    u64 offset = 0;  // from the start of the data area
    bool compressed = false;
    u32 storedSize = 0;
    u32 size = 0;
};

class ProgramData {
public:
    // Opens and indexes the archive beside the executable, else "programdata" in the working
    // directory, unless one is open. When neither exists the fault is shown and the process
    // exits with status -1 (see setExitFunction). A corrupt index raises a runtime error.
    static void init();

    // Opens and indexes the archive at `path` unless one is open. False when the file cannot
    // be opened; a corrupt index raises a runtime error and leaves no archive open.
    static bool initFromFile(std::string_view path);

    // Closes the archive; handles must be closed and reads finished before.
    static void shutdown();

    static bool isOpen();

    // The places init looks at, in order.
    static std::vector<std::string> candidatePaths();

    // Replaces what init does after reporting a missing archive (std::exit by default). A
    // function that returns leaves the program without an archive.
    static void setExitFunction(Func<void(int status)> exitFunction);

    // Copies an entry into "{user data directory}/.unpacked_cache" for libraries that only read
    // real files and returns the copy's path; empty when the entry is missing, empty or cannot
    // be written. The copy's name depends on the entry's path and content, so a changed entry is
    // extracted again. See unpack_cache.cpp.
    static Optional<std::string> unpackToCache(std::string_view entryPath);
    // The same below an explicit user data directory.
    static Optional<std::string> unpackToCache(std::string_view entryPath, std::string_view userDataDir);

    // ---- the archive internals used by entry handles, the unpack cache and benchmarks ----

    // The archive lock; null when no archive is open. Entry handles take it per operation.
    static std::mutex* lock();

    // The index record of an entry. The index never changes while the archive is open, so a
    // lookup takes no lock.
    static Optional<ProgramDataEntry> lookup(std::string_view name);

    // Reads `count` bytes from the data area at `dataOffset`, unscrambled. Raises "Invalid read
    // offset" or "Program data: unexpected end of file/read error".
    static void readAt(u64 dataOffset, void* destination, u32 count, bool locking);

    // The names in the index, sorted.
    static std::vector<std::string> entryNames();

    // The archive's state, defined for the archive's own sources only.
    struct Archive;
};
