#include <string>
#include <string_view>

#include <fmt/format.h>

#include "util/curl/curl_utils.h"
#include "util/json/object.h"
#include "util/json/value.h"

namespace curl_utils {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void appendPercentEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

void buildQuery(std::string& url, ojson::Object& params) {
    bool first = true;
    params.forEach([&](std::string_view key, ojson::Value& value) {
        std::string text;
        if (const ojson::String* s = value.asString()) {
            text = s->payload();
        } else if (const ojson::Number* n = value.asNumber()) {
            // Integers go out in decimal: ids above 2^53 would lose digits as doubles, and 10^16
            // would read "1e+16".
            text = n->isInteger() ? fmt::format("{}", n->toInt64()) : fmt::format("{}", n->toDouble());
        } else {
            return;
        }
        url += first ? '?' : '&';
        first = false;
        appendPercentEncoded(url, key);
        url += '=';
        appendPercentEncoded(url, text);
    });
}

}  // namespace curl_utils
