#pragma once
// Unpacking a downloaded update archive (ZIP) into a fresh directory.
//
// Every entry is checked before anything is written: names must be relative paths of ordinary
// components (no "..", no "." components, no absolute paths, no backslashes, no drive letters),
// entries must be regular files or directories (symbolic links and other kinds are refused), and
// the expanded size and entry count are bounded. A damaged archive (truncated, bad checksums) is
// refused as well; what was written before the damage showed stays in the destination, which the
// caller discards.

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"
#include "util/types.h"

namespace updater {

struct ArchiveLimits {
    u64 maxTotalBytes = u64{4} << 30;
    u64 maxEntries = 100'000;
};

// Extracts every entry below `destination` (an existing directory). Executable entries get mode
// 0755, other files 0644. Returns the top-level regular file names written.
Expected<std::vector<std::string>> unpackArchive(std::string_view archivePath, std::string_view destination,
                                                 const ArchiveLimits& limits = {});

}  // namespace updater
