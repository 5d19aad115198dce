#pragma once
// Requests to the update service. Each returns at once; its callback runs later on the thread
// that drains `queue`, and never once `scope` has cancelled. Without a usable service address
// nothing is sent, the callback is never called and the function returns false.

#include <optional>
#include <string>
#include <string_view>

#include "program/updater/check_answer.h"
#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"

namespace updater {

// POST "/updater_server/" with this build's version, channel and platform.
bool checkForUpdates(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address,
                     Func<void(CheckAnswer)> callback);

// GET "/updater_server/get_newest" with the channel and the platform as query parameters. (The
// callback takes a std::optional: util's Optional of a struct cannot pass through a Func.)
bool getNewest(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address, std::string_view branch,
               Func<void(std::optional<VersionInfo>)> callback);

// The address of the changelog ("/updater_server/changelog"); nothing without a service.
Optional<std::string> fetchChangelog(std::string_view address);

// POST to the changelog address with an empty body. The callback gets the decoded changelog, or
// the text "Failed to connect or invalid response" when the transfer failed, the status was not
// 200, or the reply's "changelog" is missing, not valid Base64 or empty.
bool requestChangelog(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address,
                      Func<void(std::string)> callback);

// POST "/license_server/crash_send" with the Base64 trace, the platform and the commit id. The
// callback learns whether the service took the report.
bool sendCrashReport(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address,
                     std::string_view trace, Func<void(bool sent)> callback);

}  // namespace updater
