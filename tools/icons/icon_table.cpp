#include "icon_table.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace icons {

namespace {

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "<a>x<b>", both within 1..limit.
std::optional<std::pair<int, int>> parsePair(std::string_view text, int limit) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto a = parseInt(text.substr(0, x));
    const auto b = parseInt(text.substr(x + 1));
    if (!a || !b || *a < 1 || *b < 1 || *a > limit || *b > limit) return std::nullopt;
    return std::pair{*a, *b};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Colour> parseColour(std::string_view text) {
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

std::string_view IconRecord::option(std::string_view key, std::string_view fallback) const {
    const auto found = options.find(key);
    return found == options.end() ? fallback : std::string_view(found->second);
}

float IconRecord::number(std::string_view key, float fallback) const {
    const std::string_view text = option(key);
    if (text.empty()) return fallback;
    float value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

std::expected<std::vector<IconRecord>, std::string> parseIconTable(std::string_view text) {
    std::vector<IconRecord> records;
    std::set<std::string, std::less<>> names;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = splitFields(line);
        if (fields.empty()) continue;
        auto fault = [lineNumber](std::string_view what) {
            std::ostringstream message;
            message << "line " << lineNumber << ": " << what;
            return std::unexpected(message.str());
        };
        if (fields.size() < 4) return fault("expected <name> <source> <width>x<height> <colour> [key=value ...]");

        IconRecord record;
        record.line = lineNumber;
        record.name = std::string(fields[0]);
        record.source = std::string(fields[1]);
        if (!record.name.ends_with(".webp") || record.name.starts_with('/') || record.name.find("..") != std::string::npos)
            return fault("the name must be a relative path ending in .webp");
        if (!names.insert(record.name).second) return fault("\"" + record.name + "\" is listed twice");
        const auto size = parsePair(fields[2], 4096);
        if (!size) return fault("the size must be <width>x<height>, 1 to 4096 pixels");
        record.width = size->first;
        record.height = size->second;
        if (fields[3] != "-") {
            record.colour = parseColour(fields[3]);
            if (!record.colour) return fault("the colour must be RRGGBB, RRGGBBAA or -");
        }
        for (std::size_t i = 4; i < fields.size(); ++i) {
            const std::size_t equals = fields[i].find('=');
            if (equals == std::string_view::npos || equals == 0) return fault("options are key=value");
            record.options.emplace(std::string(fields[i].substr(0, equals)), std::string(fields[i].substr(equals + 1)));
        }
        if (const std::string_view grid = record.option("grid"); !grid.empty()) {
            const auto cells = parsePair(grid, 1024);
            if (!cells) return fault("the grid must be <columns>x<rows>");
            record.columns = cells->first;
            record.rows = cells->second;
            if (record.width % record.columns != 0 || record.height % record.rows != 0)
                return fault("the grid does not divide the size into whole frames");
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::expected<std::vector<IconRecord>, std::string> readIconTable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::unexpected("cannot read " + path);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return parseIconTable(text);
}

}  // namespace icons
