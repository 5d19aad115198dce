#include "workspace/importer_checks.h"

#include "util/error.h"

namespace importer {

void checkFileType(std::string_view found, std::string_view expected) {
    throwErrorText("Invalid file type {} . This importer expect {} file type.", found, expected);
}

void checkVersion(i32 found, i32 supported) {
    throwErrorText("Version {} not supported, max supported version {}", found, supported);
}

}  // namespace importer
