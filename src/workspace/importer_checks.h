#pragma once
// The two refusals that the document importers (exchange documents, pitch definitions, static
// drawing objects) raise for a file of the wrong type or version.

#include <string_view>

#include "util/types.h"

namespace importer {

// Raises "Invalid file type {} . This importer expect {} file type." (found, expected). The
// importers call it once they have seen that the document's "type" differs.
[[noreturn]] void checkFileType(std::string_view found, std::string_view expected);

// Raises "Version {} not supported, max supported version {}" (found, supported).
[[noreturn]] void checkVersion(i32 found, i32 supported);

}  // namespace importer
