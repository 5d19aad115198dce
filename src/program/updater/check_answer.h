#pragma once
// Reading the update service's answers: the update check and the newest version of a channel.

#include <string>

#include "util/optional.h"

namespace curl_utils {
struct JsonResult;
}

namespace updater {

// The interpreted answer of the update check.
struct CheckAnswer {
    // Text for the status line.
    std::string message;
    // Query string of the download request (the reply's "url"); empty when it has none.
    std::string downloadQuery;
    // A newer version is offered to this installation.
    bool updateAvailable = false;
    // The program is up to date and may start without updating.
    bool canLaunch = false;
    // The service demands the update ("force_update").
    bool forceUpdate = false;
    // Newest version numbers; filled only when updateAvailable.
    int newestMajor = 0;
    int newestMinor = 0;
    int newestPatch = 0;
    // A page the service suggests ("open_url"). Kept only when it is an https address; it is
    // opened only when the user agrees.
    std::string offeredUrl;
};

// The newest version of a channel; url is the download query string of that version.
struct VersionInfo {
    int major = 0;
    int minor = 0;
    int patch = 0;
    std::string url;
};

// The answer for a failed transfer (no connection, or the reply's status "error").
CheckAnswer checkFailedAnswer();

// The answer of a completed transfer (see the table of texts in the implementation). Uses
// gradualReleaseIndex.
CheckAnswer parseCheckAnswer(const curl_utils::JsonResult& result);

// The transfer record as the check's callback sees it: a transfer that did not complete, or whose
// reply reported the status "error", gives checkFailedAnswer; anything else parseCheckAnswer.
CheckAnswer interpretCheckReply(const curl_utils::JsonResult& result);

// The version when the transfer completed and the reply holds "major", "minor", "patch" (numbers)
// and "url" (string); nothing otherwise. The HTTP status is not looked at.
Optional<VersionInfo> parseVersionInfo(const curl_utils::JsonResult& result);

}  // namespace updater
