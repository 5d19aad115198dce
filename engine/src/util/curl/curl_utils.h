#pragma once
// curl_utils: what every HTTP(S) transfer of the program shares. libcurl's process-wide set-up, a
// pool of reusable easy handles of two kinds (0 for GET, 1 for POST), the TLS trust of every handle
// (the certificate bundle "certs.pem" of the resource archive, never the system's store), the user
// agent, the cookie file, the JSON header list and the callbacks handed to libcurl. The requests
// themselves are in util/curl/curl_requests.h.
//
// libcurl's own types stay out of this header: easy handles are `void*` (CURL is void in C++),
// header lists are forward-declared.

#include <atomic>
#include <cstddef>
#include <string>

#include "util/types.h"

struct curl_slist;
class File;
class Watcher;

namespace ojson {
class Object;
}

namespace curl_utils {

struct ResultBase;

// 1 asks every transfer for libcurl's verbose protocol trace on the standard error stream; the
// program sets it for --curl-verbose before any transfer.
extern std::atomic<i64> verbose;

// A transfer that receives less than one byte per second for this many seconds is given up
// (CURLE_OPERATION_TIMEDOUT), so a stalled server cannot hold a worker forever.
extern std::atomic<i64> stallSeconds;
inline constexpr i64 kDefaultStallSeconds = 60;
// Setting up a connection (name, TCP, TLS) may take this long.
inline constexpr long kConnectTimeoutSeconds = 20;

// libcurl's global initialisation and an empty handle pool. Once, before any transfer.
void globalInit();
// Cleans up every idle pooled handle (a POST handle writes its cookies then). Once, at quit, after
// which no transfer may start; libcurl's global state stays.
void globalCleanup();
// globalCleanup, and forgets the certificate bundle so that the next handle reads the archive
// again. Only while no transfer runs (tests that switch archives).
void resetForTesting();

// An idle handle of the kind (the last one given back), or a new one set up with setupHandle.
void* acquireHandle(int kind);
// Gives the handle back to its kind's list.
void releaseHandle(int kind, void* handle);

// Peer verification against the archive's certificate bundle, read once and shared by every
// handle without copies. False (logged once per attempt at error level) when the archive has no
// "certs.pem": secure transfers on that handle then fail with CURLE_SSL_CACERT_BADFILE.
bool setupHandle(void* handle);
// True when setupHandle gave this handle the certificate bundle.
bool hasTrust(void* handle);

// "Orvanta 1.11.26".
std::string userAgent();
// "{user data directory}/cookies.txt", made on the first call and kept. The file is created owner
// read/write only (it holds session cookies) and its permissions are narrowed if they were wider.
const char* cookieFile();
// "Accept: application/json", "Content-Type: application/json", "charset: utf-8"; the caller frees
// the list with curl_slist_free_all.
curl_slist* jsonHeaders();

// The target of writeToMemory: bytes from the C heap that grow geometrically. The destructor
// frees them unless release() handed them over.
struct ResponseBuffer {
    unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;

    ResponseBuffer() = default;
    ResponseBuffer(const ResponseBuffer&) = delete;
    ResponseBuffer& operator=(const ResponseBuffer&) = delete;
    ~ResponseBuffer();
    // The bytes cut to their size; the caller frees them. Null when there are none.
    unsigned char* release();
};

// libcurl write callback into a ResponseBuffer. Counts every chunk in networkBytesReceived. When
// the buffer cannot grow it takes nothing, which ends the transfer with CURLE_WRITE_ERROR.
std::size_t writeToMemory(char* chunk, std::size_t itemSize, std::size_t itemCount, void* buffer);
// libcurl write callback into a File (downloads); a closed or failing file takes fewer bytes.
std::size_t writeToFile(char* chunk, std::size_t itemSize, std::size_t itemCount, void* file);
// libcurl transfer-info callback with the request's Watcher as its data: 0 (go on) while the
// watcher is valid; stops the transfer ("HTTP Request cancelled") once its scope has cancelled.
int onProgress(void* watcher, i64 downloadTotal, i64 downloaded, i64 uploadTotal, i64 uploaded);

// True when the reply is a JSON object whose "status" is the string "error"; its "message", when
// it is a string, is copied into the record.
bool parseStatus(ResultBase& result, const void* reply, std::size_t length);
bool parseStatus(ResultBase& result, const ojson::Object& reply);

// Appends the string and number members of `params` to `url` as a query string, in key order:
// "?key=value&..." with RFC 3986 percent-encoding. Integers are written as integers, floating
// numbers in the shortest form that reads back the same; other members are skipped.
void buildQuery(std::string& url, ojson::Object& params);

}  // namespace curl_utils
