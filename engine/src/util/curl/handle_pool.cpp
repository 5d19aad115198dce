#include <curl/curl.h>

#include <mutex>
#include <vector>

#include "util/curl/curl_internal.h"
#include "util/curl/curl_utils.h"
#include "util/log.h"

namespace curl_utils {

namespace {

struct HandlePool {
    std::vector<CURL*> getHandles;
    std::vector<CURL*> postHandles;

    std::vector<CURL*>& list(int kind) { return kind == 0 ? getHandles : postHandles; }
};

std::mutex poolMutex;
uniqptr<HandlePool> pool;

void cleanUp(std::vector<CURL*>& handles) {
    for (CURL* handle : handles) {
        detail::forgetHandle(handle);
        curl_easy_cleanup(handle);
    }
    handles.clear();
}

}  // namespace

void globalInit() {
    curl_global_init(CURL_GLOBAL_ALL);
    std::lock_guard lock(poolMutex);
    if (!pool) pool = std::make_unique<HandlePool>();
}

void globalCleanup() {
    std::lock_guard lock(poolMutex);
    if (!pool) return;
    cleanUp(pool->getHandles);
    // Cleaning up a POST handle is when libcurl writes its cookies to the cookie file.
    cleanUp(pool->postHandles);
    pool.reset();
}

void resetForTesting() {
    globalCleanup();
    detail::forgetTrust();
    std::lock_guard lock(poolMutex);
    pool = std::make_unique<HandlePool>();
}

void* acquireHandle(int kind) {
    std::lock_guard lock(poolMutex);
    if (pool) {
        std::vector<CURL*>& idle = pool->list(kind);
        if (!idle.empty()) {
            CURL* handle = idle.back();
            idle.pop_back();
            return handle;
        }
    } else {
        log::write(log::Error, "curl_utils: a handle was asked for outside globalInit/globalCleanup");
    }
    CURL* handle = curl_easy_init();
    if (handle) setupHandle(handle);
    return handle;
}

void releaseHandle(int kind, void* handle) {
    if (!handle) return;
    std::lock_guard lock(poolMutex);
    if (!pool) {
        detail::forgetHandle(handle);
        curl_easy_cleanup(handle);
        return;
    }
    pool->list(kind).push_back(handle);
}

}  // namespace curl_utils
