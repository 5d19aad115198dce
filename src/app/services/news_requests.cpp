#include "app/services/news_requests.h"

#include <fmt/format.h>

#include <stdexcept>

#include "program/preferences_db.h"
#include "util/curl/curl_requests.h"

namespace news {

namespace {

constexpr int kGet = 0;

std::string_view bodyOf(const curl_utils::PlainResult& result) {
    return result.data ? std::string_view(reinterpret_cast<const char*>(result.data), result.size) : std::string_view();
}

// A failed transfer counts as a status other than 200 (it reports 0).
bool answered(const curl_utils::PlainResult& result) { return result.curlCode == 0 && result.httpCode == 200; }

std::string statusError(const curl_utils::PlainResult& result) {
    return fmt::format("HTTP response code {}", result.httpCode);
}

}  // namespace

bool checkForNews(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view serviceAddress,
                  PreferencesDb& prefs, Func<void(bool unseen)> done) {
    const Optional<std::string> base = newsBase(serviceAddress);
    if (!base) return false;
    curl_utils::download(queue, scope, kGet, briefUrl(*base), nullptr,
                         [&prefs, done = std::move(done)](curl_utils::PlainResult result) mutable {
                             if (!answered(result)) return done(false);
                             const Optional<i64> updateId = parseBrief(bodyOf(result));
                             if (!updateId) return done(false);
                             std::string storedText;
                             const bool stored = prefs.get("news_update_id", &storedText);
                             const Optional<i32> unseen = unseenUpdateId(stored ? &storedText : nullptr, *updateId);
                             if (!unseen) return done(false);
                             prefs.set("news_update_id", *unseen);
                             done(true);
                         });
    return true;
}

bool requestIndex(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view base,
                  Func<void(IndexReply)> callback) {
    if (base.empty()) return false;
    curl_utils::download(queue, scope, kGet, indexUrl(base), nullptr,
                         [callback = std::move(callback)](curl_utils::PlainResult result) mutable {
                             IndexReply reply;
                             if (!answered(result)) {
                                 reply.error = statusError(result);
                             } else {
                                 try {
                                     reply.entries = parseIndex(bodyOf(result));
                                 } catch (const std::exception& e) {
                                     reply.error = fmt::format("Exception: {}", e.what());
                                 }
                             }
                             callback(std::move(reply));
                         });
    return true;
}

bool requestContent(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view base, Entry entry,
                    Func<void(ContentReply)> callback) {
    if (base.empty()) return false;
    const std::string url = contentUrl(base, entry.content);
    curl_utils::download(queue, scope, kGet, url, nullptr,
                         [entry = std::move(entry), callback = std::move(callback)](curl_utils::PlainResult result) mutable {
                             ContentReply reply{std::move(entry), {}, {}};
                             if (!answered(result)) {
                                 reply.error = statusError(result);
                             } else if (result.size > kMaxContentBytes) {
                                 reply.error = fmt::format("News content too large ({} bytes)", result.size);
                             } else {
                                 reply.layout = std::string(bodyOf(result));
                             }
                             callback(std::move(reply));
                         });
    return true;
}

}  // namespace news
