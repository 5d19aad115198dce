#include <string>
#include <utility>

#include "util/curl/curl_requests.h"
#include "util/worker_pool.h"

namespace curl_utils {

namespace {

template <class Result>
using BlockingTransfer = Result (*)(Watcher&, int, const std::string&, const Shared<ojson::Object>&);

// One job on the pool: skipped when the scope cancelled while it was queued; otherwise the
// transfer, whose record goes to the caller's queue bound to the same watcher.
template <class Result>
void post(WorkerPool& pool, const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
          Shared<ojson::Object> params, ResultFunction<Result> callback, BlockingTransfer<Result> transfer) {
    Shared<Watcher> watcher = scope.makeWatcher();
    pool.post([watcher, queue = SharedEventQueue(queue), method, url = std::string(url), params = std::move(params),
               callback = std::move(callback), transfer]() mutable {
        if (!watcher->isValid()) return;
        Result result = transfer(*watcher, method, url, params);
        queue->post(watcher, [watcher, callback = std::move(callback), result = std::move(result)]() mutable {
            if (watcher->isValid()) callback(std::move(result));
        });
    });
}

}  // namespace

void download(WorkerPool& pool, const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
              Shared<ojson::Object> params, ResultFunction<PlainResult> callback) {
    post<PlainResult>(pool, queue, scope, method, url, std::move(params), std::move(callback), &downloadSync);
}

void request(WorkerPool& pool, const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
             Shared<ojson::Object> params, ResultFunction<JsonResult> callback) {
    post<JsonResult>(pool, queue, scope, method, url, std::move(params), std::move(callback), &requestSync);
}

void requestArray(WorkerPool& pool, const SharedEventQueue& queue, WatcherMaster& scope, int method,
                  std::string_view url, Shared<ojson::Object> params, ResultFunction<JsonArrayResult> callback) {
    post<JsonArrayResult>(pool, queue, scope, method, url, std::move(params), std::move(callback), &requestArraySync);
}

void download(const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
              Shared<ojson::Object> params, ResultFunction<PlainResult> callback) {
    download(getGlobalWorker(), queue, scope, method, url, std::move(params), std::move(callback));
}

void request(const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
             Shared<ojson::Object> params, ResultFunction<JsonResult> callback) {
    request(getGlobalWorker(), queue, scope, method, url, std::move(params), std::move(callback));
}

void requestArray(const SharedEventQueue& queue, WatcherMaster& scope, int method, std::string_view url,
                  Shared<ojson::Object> params, ResultFunction<JsonArrayResult> callback) {
    requestArray(getGlobalWorker(), queue, scope, method, url, std::move(params), std::move(callback));
}

}  // namespace curl_utils
