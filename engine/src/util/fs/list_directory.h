#pragma once
// The program's one directory enumeration: the entries of one directory, not recursive, sorted
// for display and processing.

#include <string>
#include <string_view>
#include <vector>

#include "util/types.h"

namespace fs {

// The numeric order is the order of the groups in a listing.
enum class EntryKind : i32 { Directory = 0, RegularFile = 1, Other = 2 };

struct DirectoryEntry {
    // The listed directory joined with the entry's name, normalised (not the bare name).
    std::string path;
    EntryKind kind = EntryKind::Other;
};

// Directories first, then regular files, then everything else; within each group by name
// ignoring letter case (see name_order.h). Symbolic links are followed to decide the kind; a
// dangling link is Other. "." and ".." never appear; hidden entries do.
//
// The flag is set when the directory could not be opened (the result is then empty) or when
// reading it broke off part way (the result then holds the entries read before, sorted). An
// entry whose kind cannot be decided is left out. Nothing throws.
std::vector<DirectoryEntry> listDirectory(std::string_view directory, bool* error = nullptr);

}  // namespace fs
