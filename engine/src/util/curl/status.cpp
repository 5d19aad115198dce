#include <cstdlib>
#include <string_view>
#include <utility>

#include "util/curl/curl_results.h"
#include "util/curl/curl_utils.h"
#include "util/json/parse_object.h"
#include "util/json/value.h"

namespace curl_utils {

PlainResult::PlainResult(PlainResult&& other) noexcept
    : ResultBase(std::move(other)), data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)) {}

PlainResult& PlainResult::operator=(PlainResult&& other) noexcept {
    if (this != &other) {
        std::free(data);
        ResultBase::operator=(std::move(other));
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

PlainResult::~PlainResult() { std::free(data); }

bool parseStatus(ResultBase& result, const ojson::Object& reply) {
    const ojson::String* status = reply.tryGetString("status");
    if (!status || status->payload() != "error") return false;
    if (const ojson::String* message = reply.tryGetString("message")) result.message = message->payload();
    // An error status is an error whether or not the server gave a message with it.
    return true;
}

bool parseStatus(ResultBase& result, const void* reply, std::size_t length) {
    if (!reply || length == 0) return false;
    std::unique_ptr<ojson::Object> object =
        ojson::parseObject(std::string_view(static_cast<const char*>(reply), length));
    return object && parseStatus(result, *object);
}

}  // namespace curl_utils
