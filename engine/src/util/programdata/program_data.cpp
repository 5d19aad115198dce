#include "util/programdata/program_data.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "util/error.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "util/programdata/archive_state.h"
#include "util/programdata/scramble.h"

namespace {

constexpr const char* kReadError = "Program data: unexpected end of file/read error";

// name length, offset, stored size, size, compressed: the smallest index record.
constexpr u64 kMinRecordSize = 1 + 8 + 4 + 4 + 1;

std::unique_ptr<ProgramData::Archive> g_archive;
Func<void(int)> g_exitFunction;

// Deflate expands at most about 1032:1; a record claiming more is corrupt, and refusing it here
// keeps a damaged index from asking for gigabytes when the entry is read.
u64 maxExpandedSize(u32 storedSize) { return u64{storedSize} * 1032u + 1024u; }

// Reads n bytes at the stream position and unscrambles them in place; the archive lock is held.
// Large reads go in slices that stay in the processor's cache between the copy and the
// unscrambling.
void readScrambled(ProgramData::Archive& archive, void* destination, u64 n) {
    constexpr u64 kSlice = 64 * 1024;
    if (archive.streamPosition > archive.fileSize || archive.fileSize - archive.streamPosition < n)
        throwRuntimeError(kReadError);
    u8* out = static_cast<u8*>(destination);
    for (u64 done = 0; done < n;) {
        const u64 slice = std::min(kSlice, n - done);
        if (archive.file.read(out + done, slice) != slice) {
            archive.streamPosition = ~u64{0};
            throwRuntimeError(kReadError);
        }
        programdata_key::unscramble(out + done, slice, static_cast<u32>(archive.streamPosition));
        archive.streamPosition += slice;
        done += slice;
    }
}

template <class T>
T readLittleEndian(ProgramData::Archive& archive) {
    u8 bytes[sizeof(T)];
    readScrambled(archive, bytes, sizeof(T));
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(bytes[i]) << (8 * i);
    return value;
}

void validateRecord(const ProgramData::Archive& archive, const std::string& name, const ProgramDataEntry& entry) {
    const u64 dataSize = archive.fileSize - archive.dataStart;
    if (entry.offset > dataSize || dataSize - entry.offset < entry.storedSize) throwRuntimeError(kReadError);
    bool sizesAgree = entry.compressed ? entry.size <= maxExpandedSize(entry.storedSize)
                                       : entry.size == entry.storedSize;
    if (!sizesAgree) throwErrorText("Program data: invalid index record \"{}\"", name);
}

void readIndex(ProgramData::Archive& archive) {
    std::lock_guard guard(archive.mutex);
    archive.streamPosition = 0;
    const u32 count = readLittleEndian<u32>(archive);
    // A count the file cannot hold is refused before anything is reserved for it.
    if (u64{count} * kMinRecordSize > archive.fileSize - 4) throwRuntimeError(kReadError);
    archive.index.reserve(count);
    std::string name;
    for (u32 i = 0; i < count; ++i) {
        const u8 nameLength = readLittleEndian<u8>(archive);
        name.resize(nameLength);
        readScrambled(archive, name.data(), nameLength);
        ProgramDataEntry entry;
        entry.offset = readLittleEndian<u64>(archive);
        entry.storedSize = readLittleEndian<u32>(archive);
        entry.size = readLittleEndian<u32>(archive);
        entry.compressed = readLittleEndian<u8>(archive) != 0;
        // A repeated name replaces the earlier record.
        archive.index.insert_or_assign(name, entry);
    }
    archive.dataStart = archive.streamPosition;
    for (const auto& [entryName, entry] : archive.index) validateRecord(archive, entryName, entry);
}

std::string executableDirectory() {
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        throwRuntimeError("Failed to access executable directory");
    std::string path = fs::normalizePath(std::string_view(buffer, static_cast<std::size_t>(length)));
    return std::string(fs::parentPath(path));
}

}  // namespace

ProgramData::Archive* currentProgramData() { return g_archive.get(); }

std::vector<std::string> ProgramData::candidatePaths() {
    return {executableDirectory() + "/programdata", "programdata"};
}

void ProgramData::init() {
    if (g_archive) return;
    for (const std::string& path : candidatePaths()) {
        if (initFromFile(path)) return;
    }
    showErrorMessage("Couldn't find \"programdata\" file in the executable or working directory path");
    if (g_exitFunction) g_exitFunction(-1);
    else std::exit(-1);
}

bool ProgramData::initFromFile(std::string_view path) {
    if (g_archive) return true;
    auto archive = std::make_unique<Archive>();
    if (!archive->file.open(path, "rb")) return false;
    if (!archive->file.seekToEnd()) throwRuntimeError(kReadError);
    const i64 size = archive->file.tell();
    if (size < 0 || !archive->file.seek(0)) throwRuntimeError(kReadError);
    archive->fileSize = static_cast<u64>(size);
    readIndex(*archive);
    g_archive = std::move(archive);
    log::write(log::Debug, "IO initialized");
    return true;
}

void ProgramData::shutdown() {
    if (!g_archive) return;
    g_archive.reset();
    log::write(log::Debug, "IO freed");
}

bool ProgramData::isOpen() { return g_archive != nullptr; }

void ProgramData::setExitFunction(Func<void(int)> exitFunction) { g_exitFunction = std::move(exitFunction); }

std::mutex* ProgramData::lock() { return g_archive ? &g_archive->mutex : nullptr; }

Optional<ProgramDataEntry> ProgramData::lookup(std::string_view name) {
    if (!g_archive) return {};
    auto it = g_archive->index.find(name);
    if (it == g_archive->index.end()) return {};
    return it->second;
}

void ProgramData::readAt(u64 dataOffset, void* destination, u32 count, bool locking) {
    Archive* archive = g_archive.get();
    if (!archive) throwRuntimeError("Invalid read offset");
    std::unique_lock guard(archive->mutex, std::defer_lock);
    if (locking) guard.lock();
    if (count == 0) return;
    if (dataOffset >= archive->fileSize || archive->dataStart + dataOffset >= archive->fileSize)
        throwRuntimeError("Invalid read offset");
    const u64 position = archive->dataStart + dataOffset;
    // Sequential reads continue where the last one ended without a seek.
    if (position != archive->streamPosition) {
        if (!archive->file.seek(static_cast<i64>(position))) {
            archive->streamPosition = ~u64{0};
            throwRuntimeError(kReadError);
        }
        archive->streamPosition = position;
    }
    readScrambled(*archive, destination, count);
}

std::vector<std::string> ProgramData::entryNames() {
    std::vector<std::string> names;
    if (!g_archive) return names;
    names.reserve(g_archive->index.size());
    for (const auto& [name, entry] : g_archive->index) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
