#include "gui/open_url.h"

#include <mutex>

#include "util/log.h"

namespace gui {

namespace {

struct UrlOpener {
    std::mutex mutex;
    Func<bool(const std::string&)> open;
};

UrlOpener& urlOpener() {
    static UrlOpener opener;
    return opener;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (startsWithNoCase(url, scheme)) return url.size() > scheme.size();
    }
    return false;
}

bool openUrl(std::string_view url) {
    log::write(log::Info, "Opening URL {}", url);
    if (!isWebAddress(url)) {
        log::write(log::Warn, "Refused to open an address that is not a web address");
        return false;
    }
    UrlOpener& opener = urlOpener();
    std::lock_guard lock(opener.mutex);
    return opener.open && opener.open(std::string(url));
}

std::string fileUrl(std::string_view absolutePath) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 15];
        }
    }
    return url;
}

bool openLocalDirectory(std::string_view path) {
    const std::string url = fileUrl(path);
    log::write(log::Info, "Opening URL {}", url);
    if (!path.starts_with('/')) {
        log::write(log::Warn, "Refused to open a directory that is not an absolute path");
        return false;
    }
    UrlOpener& opener = urlOpener();
    std::lock_guard lock(opener.mutex);
    return opener.open && opener.open(url);
}

void setUrlOpener(Func<bool(const std::string& url)> opener) {
    UrlOpener& state = urlOpener();
    std::lock_guard lock(state.mutex);
    state.open = std::move(opener);
}

}  // namespace gui
