#include "program/updater/release_channel.h"

#include <fmt/format.h>

#include "program/updater/build_info.h"
#include "util/fs/file.h"
#include "util/fs/filesystem.h"
#include "util/log.h"
#include "util/str/string_util.h"

namespace updater {

namespace {

std::string branchPath(std::string_view dataDir) { return fmt::format("{}/branch.txt", dataDir); }

}  // namespace

std::string readBranch(std::string_view dataDir) {
    // Only a regular file is read: File::readAll takes a directory's reported size at its word.
    File file;
    if (!fs::isRegularFile(branchPath(dataDir)) || !file.open(branchPath(dataDir), "rb")) {
        return std::string(kBuildChannel);
    }
    bool error = false;
    uniqdata<unsigned char> bytes = file.readAll(&error);
    if (error || bytes.size() == 0) return std::string(kBuildChannel);
    return str::trim(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void writeBranch(std::string_view dataDir, std::string_view branch) {
    if (!writeFile(branchPath(dataDir), branch.data(), branch.size())) {
        log::write(log::Warn, "Cannot write {}", branchPath(dataDir));
    }
}

}  // namespace updater
