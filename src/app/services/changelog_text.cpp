#include "app/services/changelog_text.h"

#include <stdexcept>

#include "util/base64.h"

namespace app {

namespace {

std::string headerTitle(std::string_view line) {
    std::string title;
    for (char c : line)
        if (c != '=') title += c;
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = title.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    const std::size_t last = title.find_last_not_of(kSpace);
    return title.substr(first, last - first + 1);
}

}  // namespace

Changelog parseChangelog(std::string_view text) {
    Changelog out;
    std::string* pending = &out.preface;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.front() == '=') {
            out.sections.push_back({headerTitle(line), {}});
            pending = &out.sections.back().body;
        } else {
            pending->append(line);
            pending->push_back('\n');
        }
    }
    return out;
}

std::optional<Changelog> decodeChangelog(std::string_view base64Text) {
    try {
        // A line break is not part of the value: the decoder rejects it like any foreign character.
        return parseChangelog(base64::decodeView(base64Text));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace app
