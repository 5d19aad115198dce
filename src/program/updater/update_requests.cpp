#include "program/updater/update_requests.h"

#include <SDL.h>

#include "program/updater/build_info.h"
#include "program/updater/service_address.h"
#include "util/base64.h"
#include "util/curl/curl_requests.h"
#include "util/log.h"

namespace updater {

namespace {

constexpr int kGet = 0;
constexpr int kPost = 1;

}  // namespace

bool checkForUpdates(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address,
                     Func<void(CheckAnswer)> callback) {
    Optional<std::string> url = serviceUrl(address, "/updater_server/");
    if (!url) return false;
    log::write(log::Info, "Checking for updates");
    auto body = std::make_shared<ojson::Object>();
    body->setString("current_version_branch", kBuildChannel);
    body->setInt32("current_version_major", kVersionMajor);
    body->setInt32("current_version_minor", kVersionMinor);
    body->setInt32("current_version_patch", kVersionPatch);
    body->setString("os", kPlatformName);
    curl_utils::request(queue, scope, kPost, *url, std::move(body),
                        [callback = std::move(callback)](curl_utils::JsonResult result) mutable {
                            callback(interpretCheckReply(result));
                        });
    return true;
}

bool getNewest(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address, std::string_view branch,
               Func<void(std::optional<VersionInfo>)> callback) {
    Optional<std::string> url = serviceUrl(address, "/updater_server/get_newest");
    if (!url) return false;
    log::write(log::Info, "Checking for newest version");
    // The query is percent-encoded by the request, so any channel name reaches the service intact.
    auto query = std::make_shared<ojson::Object>();
    query->setString("branch", branch);
    query->setString("name", kPlatformName);
    curl_utils::request(queue, scope, kGet, *url, std::move(query),
                        [callback = std::move(callback)](curl_utils::JsonResult result) mutable {
                            callback(static_cast<std::optional<VersionInfo>>(parseVersionInfo(result)));
                        });
    return true;
}

Optional<std::string> fetchChangelog(std::string_view address) { return serviceUrl(address, "/updater_server/changelog"); }

bool requestChangelog(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address,
                      Func<void(std::string)> callback) {
    Optional<std::string> url = fetchChangelog(address);
    if (!url) return false;
    curl_utils::request(queue, scope, kPost, *url, nullptr,
                        [callback = std::move(callback)](curl_utils::JsonResult result) mutable {
                            std::string text;
                            if (result.ok && result.httpCode == 200 && result.json) {
                                if (const ojson::String* encoded = result.json->tryGetString("changelog")) {
                                    try {
                                        text = base64::decode(encoded->payload(), true);
                                    } catch (const std::exception&) {
                                        text.clear();
                                    }
                                }
                            }
                            // An empty text would be asked for again on every frame.
                            if (text.empty()) text = "Failed to connect or invalid response";
                            callback(std::move(text));
                        });
    return true;
}

bool sendCrashReport(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view address,
                     std::string_view trace, Func<void(bool sent)> callback) {
    Optional<std::string> url = serviceUrl(address, "/license_server/crash_send");
    if (!url) return false;
    auto body = std::make_shared<ojson::Object>();
    body->setString("stacktrace", base64::encodeView(trace));
    body->setString("os", SDL_GetPlatform());
    body->setString("commit_id", commitId());
    curl_utils::request(queue, scope, kPost, *url, std::move(body),
                        [callback = std::move(callback)](curl_utils::JsonResult result) mutable {
                            callback(result.curlCode == 0 && result.httpCode >= 200 && result.httpCode < 300);
                        });
    return true;
}

}  // namespace updater
