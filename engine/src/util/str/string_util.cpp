#include "util/str/string_util.h"

#include <algorithm>
#include <charconv>

#include "util/str/number_fields.h"
#include "util/str/upper_case.h"

namespace str {

std::string_view trimView(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isCSpace(text[end - 1])) --end;
    if (end == 0) return text.substr(0, 0);
    std::size_t begin = 0;
    while (isCSpace(text[begin])) ++begin;
    return text.substr(begin, end - begin);
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

Optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    (void)end;
    if (error != std::errc{}) return {};
    return value;
}

Optional<float> parseFloat(std::string_view text) {
    std::size_t pos = 0;
    float value = 0.0f;
    if (!readFloatField(text, pos, value)) return {};
    return value;
}

std::string toUpper(std::string_view text) {
    std::string result(text);
    upperCaseInPlace(result.data(), result.size());
    return result;
}

std::string collapseSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    auto last = std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; });
    text.erase(last, text.end());
    return text;
}

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string join(const std::vector<std::string>& items) {
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) result += ", ";
        result += items[i];
    }
    return result;
}

std::string replaceAll(std::string text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return text;
    std::size_t pos = 0;
    while ((pos = text.find(pattern, pos)) != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        pos += replacement.size();
    }
    return text;
}

}  // namespace str
