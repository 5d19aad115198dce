#include "gui/layout/layout_path.h"

#include <vector>

#include "util/str/string_util.h"

namespace gui {

std::string includedLayoutPath(std::string_view includingPath, std::string_view src) {
    const std::size_t slash = includingPath.rfind('/');
    if (slash == std::string_view::npos) return std::string(src);
    std::string path(includingPath.substr(0, slash));
    path += '/';
    path += src;
    return path;
}

std::string normaliseLayoutPath(std::string_view path) {
    std::vector<std::string> segments;
    for (std::string& segment : str::split(path, '/')) {
        if (segment.empty() || segment == ".") continue;
        if (segment == ".." && !segments.empty() && segments.back() != "..") {
            segments.pop_back();
            continue;
        }
        segments.push_back(std::move(segment));
    }
    std::string result;
    for (const std::string& segment : segments) {
        if (!result.empty()) result += '/';
        result += segment;
    }
    return result;
}

}  // namespace gui
