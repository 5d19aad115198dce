#pragma once
// The three requests of the news feed. Each returns at once; its callback runs later on the
// thread that drains `queue`, and never once `scope` has cancelled. Without a usable service
// address nothing is sent, the callback is never called and the function returns false: an
// installation that names no service shows no news.

#include <string>
#include <string_view>
#include <vector>

#include "app/services/news_feed.h"
#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/types.h"

class PreferencesDb;

namespace news {

// Content pages are built into the window; a larger reply is refused rather than laid out.
inline constexpr std::size_t kMaxContentBytes = 256 * 1024;

// The start-up check: asks for the brief and calls `done` with true when it announces an update
// identifier the user has not seen; that identifier is stored under "news_update_id" before
// `done` runs. Any failure gives false and stores nothing. `prefs` must outlive `scope`.
bool checkForNews(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view serviceAddress,
                  PreferencesDb& prefs, Func<void(bool unseen)> done);

// The shown entries, or the text to show in their place ("HTTP response code {}" or
// "Exception: {}").
struct IndexReply {
    std::vector<Entry> entries;
    std::string error;
};
bool requestIndex(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view base,
                  Func<void(IndexReply)> callback);

// One entry's page as XML layout text, or the text to show in its place.
struct ContentReply {
    Entry entry;
    std::string layout;
    std::string error;
};
bool requestContent(const SharedEventQueue& queue, WatcherMaster& scope, std::string_view base, Entry entry,
                    Func<void(ContentReply)> callback);

}  // namespace news
