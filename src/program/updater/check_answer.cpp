#include "program/updater/check_answer.h"

#include <fmt/format.h>

#include "program/updater/build_info.h"
#include "program/updater/gradual_release.h"
#include "program/updater/service_address.h"
#include "util/curl/curl_results.h"
#include "util/log.h"

namespace updater {

namespace {

bool transferCompleted(const curl_utils::ResultBase& result) { return result.curlCode == 0 && result.httpCode != 0; }

int readInt(const ojson::Object& reply, std::string_view key, int absent) {
    const ojson::Number* number = reply.tryGetNumber(key);
    return number ? static_cast<int>(number->toInt64()) : absent;
}

void readOfferedUrl(const ojson::Object& reply, CheckAnswer& answer) {
    const ojson::String* url = reply.tryGetString("open_url");
    if (!url) return;
    if (isHttpsUrl(url->payload())) {
        answer.offeredUrl = url->payload();
    } else {
        log::write(log::Warn, "Update service asked to open a non-https address; ignored");
    }
}

}  // namespace

CheckAnswer checkFailedAnswer() {
    CheckAnswer answer;
    answer.message = "Failed to check for updates. Try updating the program manually.";
    return answer;
}

CheckAnswer parseCheckAnswer(const curl_utils::JsonResult& result) {
    CheckAnswer answer;
    if (!result.json) {
        answer.message = "Invalid response JSON";
        return answer;
    }
    const ojson::Object& reply = *result.json;
    if (result.httpCode != 200) {
        std::string message;
        reply.readString("message", message);
        answer.message = fmt::format("Failed to check for updates (status code {})\n{}", result.httpCode, message);
        return answer;
    }
    const ojson::String* status = reply.tryGetString("status");
    if (!status) {
        answer.message = "Invalid response JSON";
        return answer;
    }
    reply.readBoolean("force_update", answer.forceUpdate);
    readOfferedUrl(reply, answer);

    if (status->payload() == "up_to_date") {
        answer.message = "Up to date.";
        answer.canLaunch = true;
    } else if (status->payload() == "outdated") {
        const int major = readInt(reply, "newest_version_major", 0);
        const int minor = readInt(reply, "newest_version_minor", 0);
        const int patch = readInt(reply, "newest_version_patch", 0);
        int percent = readInt(reply, "percent", 100);
        if (percent < 0) percent = 0;
        if (gradualReleaseIndex > percent) {
            // Not this installation's turn yet in a gradual roll-out.
            answer.message = "Up to date.";
            answer.canLaunch = true;
        } else {
            answer.updateAvailable = true;
            answer.message = fmt::format("Update available. Current: {}{}.{}.{}, Newest: {}{}.{}.{}", kVersionPrefix,
                                         kVersionMajor, kVersionMinor, kVersionPatch, kVersionPrefix, major, minor,
                                         patch);
            reply.readString("url", answer.downloadQuery);
            answer.newestMajor = major;
            answer.newestMinor = minor;
            answer.newestPatch = patch;
        }
    } else {
        answer.message = "Got unknown updater status. Try updating the program manually.";
    }
    return answer;
}

CheckAnswer interpretCheckReply(const curl_utils::JsonResult& result) {
    if (!transferCompleted(result)) return checkFailedAnswer();
    if (result.json) {
        const ojson::String* status = result.json->tryGetString("status");
        if (status && status->payload() == "error") return checkFailedAnswer();
    }
    return parseCheckAnswer(result);
}

Optional<VersionInfo> parseVersionInfo(const curl_utils::JsonResult& result) {
    if (!transferCompleted(result) || !result.json) return {};
    const ojson::Object& reply = *result.json;
    const ojson::Number* major = reply.tryGetNumber("major");
    const ojson::Number* minor = reply.tryGetNumber("minor");
    const ojson::Number* patch = reply.tryGetNumber("patch");
    const ojson::String* url = reply.tryGetString("url");
    if (!major || !minor || !patch || !url) return {};
    return VersionInfo{static_cast<int>(major->toInt64()), static_cast<int>(minor->toInt64()),
                       static_cast<int>(patch->toInt64()), url->payload()};
}

}  // namespace updater
