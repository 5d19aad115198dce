#pragma once
// The state behind ProgramData, shared by the archive's own translation units only.

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "util/fs/file.h"
#include "util/programdata/program_data.h"
#include "util/uniqdata.h"

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct ProgramData::Archive {
    // Written only while the archive is opened, so lookups need no lock.
    std::unordered_map<std::string, ProgramDataEntry, StringHash, std::equal_to<>> index;

    // Everything below is guarded by `mutex`, the archive lock.
    std::mutex mutex;
    File file;
    u64 dataStart = 0;
    u64 streamPosition = ~u64{0};  // unknown until the file is read, and after a failed read
    u64 fileSize = 0;
    // Cache copies already checked in this run, by entry path.
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> unpackedPaths;
};

// Expands the stored bytes of a compressed entry to exactly `size` bytes; raises "Program data:
// File decompression failed" or "Program data: Unexpected size difference".
uniqdata<unsigned char> expandStoredEntry(const unsigned char* stored, u32 storedSize, u32 size);

// The open archive, or null.
ProgramData::Archive* currentProgramData();
