#include <curl/curl.h>

#include <mutex>
#include <string>
#include <unordered_set>

#include "util/curl/curl_internal.h"
#include "util/curl/curl_utils.h"
#include "util/log.h"
#include "util/programdata/program_data_file.h"

namespace curl_utils {

namespace {

// The PEM text of the trusted authorities. Filled once and then never changed, because every
// handle points at it without a copy.
std::mutex bundleMutex;
std::string bundle;
std::unordered_set<void*> trustedHandles;

// Under bundleMutex. False when the archive has no usable "certs.pem".
bool loadBundle() {
    if (!bundle.empty()) return true;
    ProgramDataFile file;
    file.open("certs.pem", true);
    if (!file.isOpen() || file.size() == 0) {
        log::write(log::Error, "cert invalid: the program data holds no certs.pem, secure transfers will fail");
        return false;
    }
    std::string text(file.size(), '\0');
    try {
        text.resize(file.read(text.data(), file.size()));
    } catch (const std::exception& e) {
        log::write(log::Error, "cert invalid: {}", e.what());
        return false;
    }
    file.close();
    bundle = std::move(text);
    return !bundle.empty();
}

}  // namespace

bool setupHandle(void* handle) {
    curl_easy_setopt(handle, CURLOPT_SSLCERTTYPE, "PEM");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // Only the bundle below is trusted, never the system's store.
    curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);

    std::lock_guard lock(bundleMutex);
    if (!loadBundle()) return false;
    curl_blob blob{bundle.data(), bundle.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
    trustedHandles.insert(handle);
    return true;
}

bool hasTrust(void* handle) {
    std::lock_guard lock(bundleMutex);
    return trustedHandles.contains(handle);
}

namespace detail {

void forgetTrust() {
    std::lock_guard lock(bundleMutex);
    trustedHandles.clear();
    bundle.clear();
    bundle.shrink_to_fit();
}

void forgetHandle(void* handle) {
    std::lock_guard lock(bundleMutex);
    trustedHandles.erase(handle);
}

}  // namespace detail

}  // namespace curl_utils
