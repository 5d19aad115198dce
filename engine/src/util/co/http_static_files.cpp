// Static files from the resource archive and the error page of the embedded HTTP server.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "util/co/http_server_internal.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "util/programdata/program_data_file.h"
#include "util/str/string_util.h"

namespace co::http_server {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// True when a segment of the path is "..". The archive is looked up by exact name, so such a
// path could name no entry anyway; refusing it keeps that from depending on the archive.
bool climbsUp(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\x{:02X}", c);
        } else {
            out += ch;
        }
    }
    return out;
}

std::string mediaTypeOf(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kTypes{{
        {"css", "text/css"},
        {"csv", "text/csv"},
        {"htm", "text/html"},
        {"html", "text/html"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"txt", "text/plain"},
        {"vtt", "text/vtt"},
        {"apng", "image/apng"},
        {"avif", "image/avif"},
        {"bmp", "image/bmp"},
        {"gif", "image/gif"},
        {"png", "image/png"},
        {"svg", "image/svg+xml"},
        {"webp", "image/webp"},
        {"ico", "image/x-icon"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"mp3", "audio/mp3"},
        {"mp4", "video/mp4"},
        {"mpeg", "video/mpeg"},
        {"webm", "video/webm"},
        {"otf", "font/otf"},
        {"ttf", "font/ttf"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
        {"json", "application/json"},
        {"pdf", "application/pdf"},
        {"wasm", "application/wasm"},
        {"xml", "application/xml"},
    }};
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return "application/octet-stream";
    }
    const std::string extension = lowerCase(path.substr(dot + 1));
    for (const auto& [known, type] : kTypes) {
        if (extension == known) return std::string(type);
    }
    return "application/octet-stream";
}

std::string_view reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        default: return "Internal Server Error";
    }
}

httplib::Server::HandlerResponse serveProgramData(const HttpServerPimpl& server, const httplib::Request& request,
                                                  httplib::Response& response) {
    using Handled = httplib::Server::HandlerResponse;
    log::write(log::Debug, "path {}", escapeForLog(request.path));
    // Paths that begin with a route, or that a route's pattern matches, belong to the routes.
    for (std::size_t i = 0; i < server.routes.size(); ++i) {
        if (startsWith(request.path, server.routes[i]) || std::regex_match(request.path, server.routePatterns[i])) {
            return Handled::Unhandled;
        }
    }
    if (server.programdata_dir.empty()) return Handled::Unhandled;

    std::string joined = server.programdata_dir + request.path;
    if (!joined.empty() && joined.back() == '/') joined += "index.html";
    const std::string path = fs::normalizePath(joined);
    log::write(log::Debug, "programdata path \"{}\"", escapeForLog(path));
    if (climbsUp(path)) {
        log::write(log::Warn, "refused path: {}", escapeForLog(path));
        response.status = 404;
        return Handled::Handled;
    }

    ProgramDataFile file;
    file.open(path, true);
    if (!file.isOpen()) {
        log::write(log::Error, "not found: {}", escapeForLog(path));
        response.status = 404;
        return Handled::Handled;
    }
    log::write(log::Info, "serving: {}", escapeForLog(path));
    std::string body(file.size(), '\0');
    try {
        body.resize(file.read(body.data(), file.size()));
    } catch (const std::exception& e) {
        log::write(log::Error, "reading {} failed: {}", escapeForLog(path), e.what());
        response.status = 500;
        return Handled::Handled;
    }
    file.close();
    response.status = 200;
    response.set_content(body, mediaTypeOf(path));
    return Handled::Handled;
}

void errorPage(const HttpServerPimpl& server, httplib::Response& response) {
    ProgramDataFile file;
    uniqdata<unsigned char> page = programDataReadFile(file, "http_server/error_handler.html", true);
    if (page.empty()) return;
    std::string text(reinterpret_cast<const char*>(page.data()), page.size());
    text = str::replaceAll(std::move(text), "{SUBTEXT}", server.name);
    text = str::replaceAll(std::move(text), "{TITLE}", fmt::format("{}", response.status));
    text = str::replaceAll(std::move(text), "{CONTENT}", reasonPhrase(response.status));
    response.set_content(text, "text/html");
}

}  // namespace co::http_server
