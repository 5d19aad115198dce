#include "util/fs/path.h"

#include "util/str/string_util.h"

namespace fs {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

std::string_view lastComponent(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string normalizePath(std::string_view path) {
    std::string out;
    if (path.empty()) return out;
    out.reserve(path.size());

    std::size_t start = 0;
    if (std::size_t scheme = path.find("://"); scheme != std::string_view::npos) {
        start = scheme + 3;
        out.append(path.substr(0, start));
    }
    // The scheme prefix does not count as a separator, so "srt://" + "/x" keeps that slash.
    bool previousWasSeparator = false;
    for (std::size_t i = start; i < path.size(); ++i) {
        char c = path[i];
        if (isSeparator(c)) {
            if (!previousWasSeparator) out.push_back('/');
            previousWasSeparator = true;
        } else {
            out.push_back(c);
            previousWasSeparator = false;
        }
    }
    if (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

std::string sanitizeFileName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        switch (c) {
            case '"':
            case '*':
            case '/':
            case '\\':
            case '|': c = '_'; break;
            case ',':
            case ':':
            case ';': c = '.'; break;
            case '<': c = '['; break;
            case '>': c = ']'; break;
            default: break;
        }
    }
    return str::trim(out);
}

std::string ensureExtension(std::string_view path, std::string_view ext) {
    std::string_view name = lastComponent(path);
    std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && equalsIgnoringAsciiCase(name.substr(dot + 1), ext)) {
        return std::string(path);
    }
    std::string out;
    out.reserve(path.size() + 1 + ext.size());
    out.append(path);
    out.push_back('.');
    out.append(ext);
    return out;
}

std::string_view parentPath(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(0, slash);
}

std::string_view fileName(std::string_view path, bool keepExtension) {
    std::string_view name = lastComponent(path);
    if (keepExtension || name.empty()) return name;
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string_view extension(std::string_view path) {
    std::string_view name = lastComponent(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

}  // namespace fs
