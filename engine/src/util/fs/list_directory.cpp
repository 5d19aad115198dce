#include "util/fs/list_directory.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "util/fs/name_order.h"
#include "util/fs/path.h"

namespace stdfs = std::filesystem;

namespace fs {

namespace {

bool isMissing(const std::error_code& ec) {
    return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// The directory data gives the type of most entries; the status (following links) is queried
// only for links and for entries whose type the file system did not supply.
std::optional<EntryKind> kindOf(const stdfs::directory_entry& entry) {
    std::error_code ec;
    if (entry.is_directory(ec)) return EntryKind::Directory;
    if (!ec && entry.is_regular_file(ec)) return EntryKind::RegularFile;
    if (!ec || isMissing(ec)) return EntryKind::Other;  // a dangling link is missing
    return std::nullopt;
}

struct SortItem {
    EntryKind kind;
    std::u32string key;
    DirectoryEntry entry;
};

bool sortsBefore(const SortItem& a, const SortItem& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.key != b.key) return a.key < b.key;
    return a.entry.path < b.entry.path;
}

}  // namespace

std::vector<DirectoryEntry> listDirectory(std::string_view directory, bool* error) {
    if (error) *error = false;
    std::vector<SortItem> items;
    bool failed = false;
    try {
        std::error_code ec;
        stdfs::directory_iterator it(stdfs::path(directory), ec);
        if (ec) {
            if (error) *error = true;
            return {};
        }
        for (; it != stdfs::directory_iterator(); it.increment(ec)) {
            // Directories can change while they are read; an entry that cannot be added is
            // skipped like one whose kind is unknown.
            try {
                std::optional<EntryKind> kind = kindOf(*it);
                if (!kind) continue;
                std::string path = normalizePath(it->path().native());
                // All entries share the directory prefix, so the key covers the name only.
                std::u32string key = nameSortKey(fileName(path, true));
                items.push_back(SortItem{*kind, std::move(key), DirectoryEntry{std::move(path), *kind}});
            } catch (...) {
            }
        }
        // The loop also ends when increment() fails; ec then holds the reason.
        failed = static_cast<bool>(ec);
    } catch (...) {
        failed = true;
    }
    if (failed && error) *error = true;

    std::sort(items.begin(), items.end(), sortsBefore);
    std::vector<DirectoryEntry> entries;
    entries.reserve(items.size());
    for (SortItem& item : items) entries.push_back(std::move(item.entry));
    return entries;
}

}  // namespace fs
