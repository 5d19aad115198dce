#include "gui/widgets/remote_image_loader.h"

#include "util/curl/curl_requests.h"
#include "util/image/codec.h"
#include "util/log.h"
#include "util/render/texture.h"

namespace gui {

struct RemoteImageLoader::Record {
    Entry entry;
    std::mutex mutex;
    std::vector<Pending> pending;
};

RemoteImageLoader::RemoteImageLoader(SharedEventQueue queue, Uploader uploader)
    : queue_(std::move(queue)), uploader_(std::move(uploader)) {}

RemoteImageLoader::~RemoteImageLoader() { downloadsScope_.cancelAll(); }

void RemoteImageLoader::load(const std::string& url, WatcherMaster& requester, Callback callback) {
    if (auto it = entries_.find(url); it != entries_.end()) {
        const Shared<Record>& record = it->second;
        if (record->entry.loading) {
            std::lock_guard lock(record->mutex);
            record->pending.push_back({std::move(callback), requester.makeWatcher()});
        } else {
            callback(record->entry);
        }
        return;
    }
    auto record = std::make_shared<Record>();
    record->entry.texture = std::make_shared<Texture>();
    // The first requester is served first, ahead of any that queue while it loads.
    record->pending.push_back({std::move(callback), requester.makeWatcher()});
    entries_.emplace(url, record);
    ++downloads_;
    curl_utils::download(queue_, downloadsScope_, 0, url, nullptr,
                         [this, record, held = record->entry.texture](curl_utils::PlainResult result) {
                             onDownloaded(record, result.data, result.size, result.ok, result.httpCode);
                         });
}

void RemoteImageLoader::onDownloaded(const Shared<Record>& record, const unsigned char* data, std::size_t size,
                                     bool transferOk, i64 httpCode) {
    Entry& entry = record->entry;
    entry.loading = false;
    entry.ok = false;
    if (transferOk && httpCode == 200 && data && size <= MaxBodyBytes) {
        if (Optional<::Image> picture = image::decode(data, size)) {
            if (uploader_) uploader_(*entry.texture, *picture);
            entry.size = {picture->width, picture->height};
            entry.ok = true;
        }
    } else if (size > MaxBodyBytes) {
        log::write(log::Warn, "Remote image too large ({} bytes)", size);
    }
    std::size_t count = 0;
    {
        std::lock_guard lock(record->mutex);
        count = record->pending.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        Pending item;
        {
            std::lock_guard lock(record->mutex);
            if (record->pending.empty()) break;
            item = std::move(record->pending.front());
            record->pending.erase(record->pending.begin());
        }
        if (item.watcher && item.watcher->isValid() && item.callback) item.callback(entry);
    }
}

void RemoteImageLoader::purgeUnused() {
    std::erase_if(entries_, [](const auto& pair) { return !pair.second->entry.loading && pair.second->entry.texture.use_count() == 1; });
}

}  // namespace gui
