#pragma once
// The result records of HTTP requests: a transfer's outcome followed by the reply as bytes, as a
// JSON object or as a JSON array. Records move from the worker thread to the callback; they are
// never copied.

#include <cstddef>
#include <string>

#include "util/json/array.h"
#include "util/json/object.h"
#include "util/types.h"

namespace curl_utils {

struct ResultBase {
    // The transfer completed, the server answered with a status below 400, the reply reported no
    // application error ("status": "error"), and the JSON flavours parsed a root of their kind.
    bool ok = false;
    // The reply's "message" when it reported the status "error"; otherwise empty.
    std::string message;
    // The HTTP response code; 0 when the transfer did not complete.
    i64 httpCode = 0;
    // libcurl's result code (CURLcode); 0 when the transfer completed.
    int curlCode = 0;
};

// The reply as bytes from the C heap, owned by the record (freed with free()); null for an empty
// reply or a failed transfer. An error status keeps its body (an error page, for example).
struct PlainResult : ResultBase {
    unsigned char* data = nullptr;
    std::size_t size = 0;

    PlainResult() = default;
    PlainResult(PlainResult&& other) noexcept;
    PlainResult& operator=(PlainResult&& other) noexcept;
    PlainResult(const PlainResult&) = delete;
    PlainResult& operator=(const PlainResult&) = delete;
    ~PlainResult();
};

// The reply parsed as a JSON object; null unless its root was an object.
struct JsonResult : ResultBase {
    Shared<ojson::Object> json;
};

// The reply parsed as a JSON array; null unless its root was an array.
struct JsonArrayResult : ResultBase {
    Shared<ojson::Array> json;
};

}  // namespace curl_utils
