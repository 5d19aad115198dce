#include "program/updater/build_info.h"

#ifndef ORVANTA_COMMIT_ID
#define ORVANTA_COMMIT_ID "unknown"
#endif

namespace updater {

std::string_view commitId() { return ORVANTA_COMMIT_ID; }

}  // namespace updater
