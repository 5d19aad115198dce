#include <curl/curl.h>

#include <string>
#include <string_view>

#include "util/curl/curl_requests.h"
#include "util/curl/curl_utils.h"
#include "util/json/text.h"
#include "util/json/value.h"

namespace curl_utils {

namespace {

constexpr int kGetHandle = 0;
constexpr int kPostHandle = 1;

bool isHttps(std::string_view url) {
    constexpr std::string_view kScheme = "https:";
    if (url.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

// Options of every transfer besides the URL and those of its method.
void setTransferOptions(CURL* handle, const std::string& url, const std::string& agent, ResponseBuffer& buffer,
                        Watcher& watcher) {
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeToMemory);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &buffer);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // A redirect must not take a secure request (with its cookies and headers) to plain HTTP.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(url) ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // A server that stops sending must not hold the thread forever.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallSeconds.load()));
    // Time limits must not use signals: transfers run on several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_VERBOSE, static_cast<long>(verbose.load()));
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &watcher);
}

// A handle made while the archive had no certificate bundle gets another chance; without one a
// secure transfer fails before it starts.
bool trustReady(CURL* handle, const std::string& url) {
    return !isHttps(url) || hasTrust(handle) || setupHandle(handle);
}

CURLcode performGet(Watcher& watcher, std::string url, const Shared<ojson::Object>& params, ResponseBuffer& buffer,
                    long& httpCode) {
    CURL* handle = acquireHandle(kGetHandle);
    if (!handle) return CURLE_FAILED_INIT;
    if (params) buildQuery(url, *params);
    const std::string agent = userAgent();
    CURLcode code = CURLE_SSL_CACERT_BADFILE;
    if (trustReady(handle, url)) {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        setTransferOptions(handle, url, agent, buffer, watcher);
        code = curl_easy_perform(handle);
        if (code == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpCode);
    }
    releaseHandle(kGetHandle, handle);
    return code;
}

CURLcode performPost(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params,
                     ResponseBuffer& buffer, long& httpCode) {
    CURL* handle = acquireHandle(kPostHandle);
    if (!handle) return CURLE_FAILED_INIT;
    curl_slist* headers = jsonHeaders();
    const std::string body = params ? params->write(false, 0) : std::string("{}");
    const std::string agent = userAgent();
    CURLcode code = CURLE_SSL_CACERT_BADFILE;
    if (trustReady(handle, url)) {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, cookieFile());
        curl_easy_setopt(handle, CURLOPT_COOKIEJAR, cookieFile());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        setTransferOptions(handle, url, agent, buffer, watcher);
        code = curl_easy_perform(handle);
        if (code == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpCode);
    }
    curl_slist_free_all(headers);
    releaseHandle(kPostHandle, handle);
    return code;
}

CURLcode perform(bool post, Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params,
                 ResponseBuffer& buffer, long& httpCode) {
    return post ? performPost(watcher, url, params, buffer, httpCode)
                : performGet(watcher, url, params, buffer, httpCode);
}

// An error status of HTTP (400 and above) is a failure whatever the body says.
bool succeeded(long httpCode, bool statusError) { return httpCode < 400 && !statusError; }

PlainResult plainTransfer(bool post, Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    PlainResult result;
    ResponseBuffer buffer;
    long httpCode = 0;
    result.curlCode = perform(post, watcher, url, params, buffer, httpCode);
    if (result.curlCode != CURLE_OK) return result;
    result.httpCode = httpCode;
    const bool statusError = parseStatus(result, buffer.data, buffer.size);
    result.size = buffer.size;
    result.data = buffer.release();
    result.ok = succeeded(httpCode, statusError);
    return result;
}

template <class Result, class Container>
Result jsonTransfer(bool post, Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    Result result;
    ResponseBuffer buffer;
    long httpCode = 0;
    result.curlCode = perform(post, watcher, url, params, buffer, httpCode);
    if (result.curlCode != CURLE_OK) return result;
    result.httpCode = httpCode;
    ojson::ValuePtr root = ojson::parse(reinterpret_cast<const char*>(buffer.data), buffer.size);
    if (!root || !root->is(Container::kType)) return result;
    Shared<Container> json(static_cast<Container*>(root.release()));
    bool statusError = false;
    if constexpr (std::is_same_v<Container, ojson::Object>) statusError = parseStatus(result, *json);
    result.json = std::move(json);
    result.ok = succeeded(httpCode, statusError);
    return result;
}

}  // namespace

PlainResult getPlain(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    return plainTransfer(false, watcher, url, params);
}

PlainResult postPlain(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    return plainTransfer(true, watcher, url, params);
}

JsonResult getJson(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    return jsonTransfer<JsonResult, ojson::Object>(false, watcher, url, params);
}

JsonResult postJson(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    return jsonTransfer<JsonResult, ojson::Object>(true, watcher, url, params);
}

JsonArrayResult getJsonArray(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    return jsonTransfer<JsonArrayResult, ojson::Array>(false, watcher, url, params);
}

JsonArrayResult postJsonArray(Watcher& watcher, const std::string& url, const Shared<ojson::Object>& params) {
    return jsonTransfer<JsonArrayResult, ojson::Array>(true, watcher, url, params);
}

PlainResult downloadSync(Watcher& watcher, int method, const std::string& url, const Shared<ojson::Object>& params) {
    return plainTransfer(method != 0, watcher, url, params);
}

JsonResult requestSync(Watcher& watcher, int method, const std::string& url, const Shared<ojson::Object>& params) {
    return jsonTransfer<JsonResult, ojson::Object>(method != 0, watcher, url, params);
}

JsonArrayResult requestArraySync(Watcher& watcher, int method, const std::string& url,
                                 const Shared<ojson::Object>& params) {
    return jsonTransfer<JsonArrayResult, ojson::Array>(method != 0, watcher, url, params);
}

}  // namespace curl_utils
