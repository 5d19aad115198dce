#include "app/version.h"

#include <fmt/format.h>

#include "program/updater/build_info.h"
#include "util/log.h"

namespace app {

namespace {

constexpr const char* kArchitecture = "x86_64";
constexpr const char* kBranch = "master";

constexpr const char* kAsciiName = R"(
  ___                        _
 / _ \ _ ____   ____ _ _ __ | |_ __ _
| | | | '__\ \ / / _` | '_ \| __/ _` |
| |_| | |   \ V / (_| | | | | || (_| |
 \___/|_|    \_/ \__,_|_| |_|\__\__,_|)";

}  // namespace

std::string versionText() {
    return fmt::format("{}{}.{}.{}", updater::kVersionPrefix, updater::kVersionMajor, updater::kVersionMinor,
                       updater::kVersionPatch);
}

std::string bannerLine() { return "Orvanta by Tamrova " + fmt::format("- {} ({})", versionText(), kArchitecture); }

void logBanner() {
    log::write(log::Info, "{}", kAsciiName);
    log::write(log::Info, "{}", bannerLine());
    log::write(log::Info, "Commit {}, branch {}, compiled at {}", updater::commitId(), kBranch, __DATE__);
}

}  // namespace app
