// ProgramData::unpackToCache: copies of archive entries as real files, for libraries that only
// open paths.
//
// A copy is named "{md5 of the entry path}-{size}-{crc32 of the stored bytes}.{extension}", so
// an entry whose content changes (a program update) gets a new copy instead of the stale one,
// and older copies of the same entry are removed. Copies are written to a temporary file and
// renamed, so a crash or a full disk never leaves a half-written copy under the final name.

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include "util/fs/file.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/programdata/archive_state.h"
#include "util/programdata/program_data.h"
#include "util/user_data.h"

namespace {

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
    return hex;
}

bool isUsableCopy(const std::string& path, u32 size) {
    bool error = false;
    return fs::isRegularFile(path, &error) && fs::fileSize(path, &error) == size && !error;
}

// Removes the copies of earlier contents of the same entry; failures only leave them behind.
void removeOlderCopies(const std::string& directory, const std::string& pathDigest, const std::string& keep) {
    std::error_code ec;
    const std::string prefix = pathDigest + "-";
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string path = it->path().native();
        std::string name = it->path().filename().native();
        if (name.starts_with(prefix) && path != keep) fs::removeFile(path);
    }
}

}  // namespace

Optional<std::string> ProgramData::unpackToCache(std::string_view entryPath, std::string_view userDataDir) {
    Archive* archive = currentProgramData();
    if (!archive) return {};
    const std::string pathDigest = md5Hex(entryPath);
    if (pathDigest.empty()) return {};

    // Held for the whole check-and-extract: two threads never write the same copy, and no
    // thread sees a copy before it is complete.
    std::lock_guard guard(archive->mutex);

    Optional<ProgramDataEntry> entry = lookup(entryPath);
    if (!entry || entry->size == 0) return {};
    if (auto it = archive->unpackedPaths.find(entryPath);
        it != archive->unpackedPaths.end() && isUsableCopy(it->second, entry->size))
        return it->second;

    uniqdata<unsigned char> stored = uniqdata<unsigned char>::allocate(entry->storedSize);
    readAt(entry->offset, stored.data(), entry->storedSize, false);
    const u32 crc = static_cast<u32>(crc32(crc32(0, nullptr, 0), stored.data(), entry->storedSize));

    const std::string directory = fmt::format("{}/.unpacked_cache", userDataDir);
    const std::string path =
        fmt::format("{}/{}-{}-{:08x}.{}", directory, pathDigest, entry->size, crc, fs::extension(entryPath));
    if (!isUsableCopy(path, entry->size)) {
        uniqdata<unsigned char> content =
            entry->compressed ? expandStoredEntry(stored.data(), entry->storedSize, entry->size) : std::move(stored);
        if (!fs::createDirectories(directory)) return {};
        if (!writeFile(path, content.data(), content.size())) return {};
        removeOlderCopies(directory, pathDigest, path);
    }
    archive->unpackedPaths.insert_or_assign(std::string(entryPath), path);
    return path;
}

Optional<std::string> ProgramData::unpackToCache(std::string_view entryPath) {
    return unpackToCache(entryPath, getUserDataDir());
}
