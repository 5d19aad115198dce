#pragma once
// The inside of the news window: "layouts/news.xml" with its content area and the previous and
// next buttons. The manager fetches the index, keeps the items meant for this installation and
// shows one at a time: the item's date and title over its page, an XML layout fetched from the
// service and built with the program's layout vocabulary. Pages come from the network, so each
// is checked (news_content.h) before it is built; a refused or broken page shows an error text in
// its place. Replies are bound to the manager: once it is gone none is delivered. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "app/services/news_feed.h"
#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Widget;
}

namespace gui {
struct LayoutContract;
}  // namespace gui

namespace news {

struct IndexReply;
struct ContentReply;

// Where the manager's requests go: the service's base ("<address>/news"; empty when the
// installation names no service) and the queue its replies come back on, the program's own.
struct NewsSource {
    SharedEventQueue queue;
    std::string base;
};

// Shown in place of the items when the installation names no news service.
inline constexpr std::string_view kNoNewsService = "No news service is set up";

class NewsManager {
public:
    // Loads "layouts/news.xml" into `content` and starts loadIndex. Raises "Cannot fetch element
    // {}" when the layout lacks "content_parent" or the "but_prev" and "but_next" buttons.
    NewsManager(gui::Widget& content, NewsSource source);
    ~NewsManager();
    NewsManager(const NewsManager&) = delete;
    NewsManager& operator=(const NewsManager&) = delete;

    // Clears the entries, shows the loading indicator and requests the index.
    void loadIndex();
    // Shows the loading indicator and requests the entry's page; past the last entry the
    // indicator stays.
    void showEntry(u32 index);
    // Replace what the content area shows.
    void showLoading();
    void showError(std::string_view message);

    // The reply handlers: the requests deliver here, and pictures feed prepared replies.
    void showIndex(IndexReply reply);
    void showContent(ContentReply reply);

    u32 current() const { return current_; }
    const std::vector<Entry>& entries() const { return entries_; }
    gui::Widget& contentParent() const { return *contentParent_; }

private:
    void buildPage(const ContentReply& reply);

    Shared<gui::Widget> content_;
    NewsSource source_;
    // A child of content_, which the manager holds and whose children it never clears: alive as
    // long as the manager.
    gui::Widget* contentParent_ = nullptr;
    u32 current_ = 0;
    std::vector<Entry> entries_;
    // Declared last: replies and button callbacks stop before the rest goes.
    WatcherMaster watchers_;
};

// The widgets the news window fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract newsWindowLayoutContract();

}  // namespace news
