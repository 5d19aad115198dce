#include "program/updater/archive_download.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <string_view>

#include "util/base64.h"
#include "util/curl/curl_utils.h"
#include "util/fs/file.h"
#include "util/str/string_util.h"

namespace updater {

namespace {

constexpr int kGetHandle = 0;

struct TransferState {
    File* file = nullptr;
    DownloadProgressFn* progress = nullptr;
    std::string signatureText;
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::size_t onHeader(char* line, std::size_t itemSize, std::size_t itemCount, void* data) {
    auto& state = *static_cast<TransferState*>(data);
    const std::size_t length = itemSize * itemCount;
    const std::string_view text(line, length);
    // A new status line starts the headers of another response (interim replies).
    if (text.starts_with("HTTP/")) state.signatureText.clear();
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && equalsNoCase(text.substr(0, colon), kSignatureHeader)) {
        state.signatureText = str::trim(text.substr(colon + 1));
    }
    return length;
}

int onTransferInfo(void* data, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto& state = *static_cast<TransferState*>(data);
    // 0 goes on quietly (libcurl's CURL_PROGRESSFUNC_CONTINUE would print its own meter).
    return (*state.progress)(static_cast<i64>(total), static_cast<i64>(received)) ? 0 : 1;
}

bool isHttps(std::string_view url) { return url.size() >= 6 && equalsNoCase(url.substr(0, 6), "https:"); }

}  // namespace

Expected<DownloadedArchive> downloadArchive(const std::string& url, const std::string& path,
                                            DownloadProgressFn progress) {
    File file;
    if (!file.open(path, "wb")) return makeError("Failed to open file for writing");

    CURL* handle = static_cast<CURL*>(curl_utils::acquireHandle(kGetHandle));
    if (!handle) return makeError(curl_easy_strerror(CURLE_FAILED_INIT));
    TransferState state{&file, &progress, {}};
    CURLcode code = CURLE_SSL_CACERT_BADFILE;
    long httpCode = 0;
    if (!isHttps(url) || curl_utils::hasTrust(handle) || curl_utils::setupHandle(handle)) {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "Orvanta");
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &curl_utils::writeToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &file);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &onHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &state);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &onTransferInfo);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &state);
        // The archive comes from the service itself, never from where a redirect points.
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, curl_utils::kConnectTimeoutSeconds);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(curl_utils::stallSeconds.load()));
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_VERBOSE, static_cast<long>(curl_utils::verbose.load()));
        code = curl_easy_perform(handle);
        if (code == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpCode);
        // The pooled handle must not keep callbacks into this frame.
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, nullptr);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, nullptr);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, nullptr);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, nullptr);
    }
    curl_utils::releaseHandle(kGetHandle, handle);

    const i64 size = file.tell();
    file.close();
    if (code != CURLE_OK) return makeError(curl_easy_strerror(code));
    if (httpCode != 200) return makeError(fmt::format("Download failed (status code {})", httpCode));

    DownloadedArchive archive;
    archive.size = size;
    try {
        archive.signature = base64::decode(state.signatureText);
    } catch (const std::exception&) {
        archive.signature.clear();
    }
    return archive;
}

}  // namespace updater
