#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include <fmt/format.h>

#include "util/curl/curl_utils.h"
#include "util/log.h"
#include "util/user_data.h"

namespace curl_utils {

std::atomic<i64> verbose{0};
std::atomic<i64> stallSeconds{kDefaultStallSeconds};

namespace {

constexpr const char* kVersionPrefix = "";
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 11;
constexpr int kVersionPatch = 26;

// The cookie jar holds session cookies: it must not be readable by other users. libcurl writes
// the jar through a temporary file that takes over the permissions of an existing one, so
// creating it 0600 up front keeps it private.
void makeOwnerOnly(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return;
    ::fchmod(descriptor, 0600);
    ::close(descriptor);
}

}  // namespace

std::string userAgent() {
    return fmt::format("Orvanta {}{}.{}.{}", kVersionPrefix, kVersionMajor, kVersionMinor, kVersionPatch);
}

const char* cookieFile() {
    static std::mutex mutex;
    static std::string path;
    std::lock_guard lock(mutex);
    if (path.empty()) {
        try {
            std::string made = fmt::format("{}/cookies.txt", getUserDataDir());
            makeOwnerOnly(made);
            path = std::move(made);
        } catch (const std::exception& e) {
            log::write(log::Error, "curl_utils: no cookie file: {}", e.what());
        }
    }
    return path.c_str();
}

curl_slist* jsonHeaders() {
    curl_slist* list = curl_slist_append(nullptr, "Accept: application/json");
    list = curl_slist_append(list, "Content-Type: application/json");
    list = curl_slist_append(list, "charset: utf-8");
    return list;
}

}  // namespace curl_utils
