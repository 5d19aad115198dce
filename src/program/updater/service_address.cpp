#include "program/updater/service_address.h"

#include <fmt/format.h>

#include "util/log.h"
#include "util/str/string_util.h"

namespace updater {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The host of "host[:port][/...]", without port and path; brackets kept for IPv6 literals.
std::string_view hostOf(std::string_view authorityAndPath) {
    std::string_view authority = authorityAndPath.substr(0, authorityAndPath.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return {};  // no credentials in the address
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool isLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool isPlainHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
}

}  // namespace

bool isHttpsUrl(std::string_view url) {
    constexpr std::string_view kHttps = "https://";
    if (!startsWithNoCase(url, kHttps)) return false;
    const std::string_view host = hostOf(url.substr(kHttps.size()));
    if (host.empty()) return false;
    // No white space or control characters anywhere: the text goes to another program.
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    return true;
}

Optional<std::string> serviceUrl(std::string_view address, std::string_view path) {
    std::string base(str::trimView(address));
    if (base.empty()) return {};
    const std::size_t scheme = base.find("://");
    const std::size_t authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    while (base.size() > authorityStart && base.back() == '/') base.pop_back();

    if (scheme == std::string::npos) {
        for (char c : base) {
            if (!isPlainHostChar(c)) {
                log::write(log::Warn, "Update service address refused: {}", base);
                return {};
            }
        }
        base = "https://" + base;
    }
    const bool https = isHttpsUrl(base);
    const bool loopbackHttp =
        startsWithNoCase(base, "http://") && isLoopbackHost(hostOf(std::string_view(base).substr(7)));
    if (!https && !loopbackHttp) {
        log::write(log::Warn, "Update service address refused (https only): {}", base);
        return {};
    }
    return fmt::format("{}{}", base, path);
}

bool hasService(std::string_view address) { return serviceUrl(address, "").has_value(); }

}  // namespace updater
