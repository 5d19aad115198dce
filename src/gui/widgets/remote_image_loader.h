#pragma once
// gui::RemoteImageLoader: pictures from web addresses. Each URL is downloaded once (on the worker
// pool), decoded and turned into a texture on the GUI thread, and the same entry is handed to
// every requester that is still alive, the first one first. Entries nobody shows any more are
// dropped by purgeUnused.

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/image/image.h"
#include "util/math/generic_vec.h"
#include "util/render/texture.h"
#include "util/types.h"

namespace gui {

class RemoteImageLoader {
public:
    // Bodies beyond this are refused before decoding.
    static constexpr std::size_t MaxBodyBytes = 32u << 20;

    struct Entry {
        bool loading = true;
        bool ok = false;
        Shared<Texture> texture;
        // Pixel size of the decoded picture (0 x 0 on failure).
        GenericVec::Vec2<i32> size{};
    };
    using Callback = Func<void(const Entry&)>;
    // Puts the decoded picture into the texture (GL work, on the GUI thread).
    using Uploader = Func<void(Texture&, const ::Image&)>;

    // Downloads are delivered through the queue (the GUI thread's).
    RemoteImageLoader(SharedEventQueue queue, Uploader uploader);
    ~RemoteImageLoader();
    RemoteImageLoader(const RemoteImageLoader&) = delete;
    RemoteImageLoader& operator=(const RemoteImageLoader&) = delete;

    // Calls back with the URL's entry while the requester's scope lives: at once when it is done
    // (a failure included), otherwise when its download ends.
    void load(const std::string& url, WatcherMaster& requester, Callback callback);
    // Drops every entry whose texture only the entry holds.
    void purgeUnused();
    std::size_t entryCount() const { return entries_.size(); }
    // Downloads started so far (tests and diagnostics).
    u32 downloadCount() const { return downloads_; }

private:
    struct Record;
    struct Pending {
        Callback callback;
        Shared<Watcher> watcher;
    };
    void onDownloaded(const Shared<Record>& record, const unsigned char* data, std::size_t size, bool transferOk,
                      i64 httpCode);

    SharedEventQueue queue_;
    Uploader uploader_;
    std::unordered_map<std::string, Shared<Record>> entries_;
    u32 downloads_ = 0;
    // Declared last, destroyed first: downloads still running are cancelled before the entries go.
    WatcherMaster downloadsScope_;
};

}  // namespace gui
