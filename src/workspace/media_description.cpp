#include "workspace/media_description.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace workspace {

std::string joinDependsText(const std::vector<MediaID>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) text += ' ';
        fmt::format_to(std::back_inserter(text), "{}", ids[i].value);
    }
    return text;
}

namespace {

// One piece read like the C library's decimal integer parse: blanks, an optional sign, then at
// least one digit; whatever follows the digits is ignored.
i32 readPiece(std::string_view piece) {
    std::size_t pos = 0;
    while (pos < piece.size() && std::isspace(static_cast<unsigned char>(piece[pos]))) ++pos;
    std::string_view rest = piece.substr(pos);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    if (digits == 0) throw std::invalid_argument(fmt::format("Invalid media id \"{}\" in depends", piece));
    i64 magnitude = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        magnitude = magnitude * 10 + (rest[i] - '0');
        if (magnitude > i64{std::numeric_limits<i32>::max()} + 1)
            throw std::out_of_range(fmt::format("Media id \"{}\" in depends is out of range", piece));
    }
    const i64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<i32>::max() || value < std::numeric_limits<i32>::min())
        throw std::out_of_range(fmt::format("Media id \"{}\" in depends is out of range", piece));
    return static_cast<i32>(value);
}

}  // namespace

void appendDependsFromText(std::string_view text, std::vector<MediaID>& out) {
    if (text.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        const std::string_view piece = text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        out.push_back(MediaID{readPiece(piece)});
        // A space at the very end closes the last piece and opens none.
        if (space == std::string_view::npos || space + 1 == text.size()) break;
        start = space + 1;
    }
}

}  // namespace workspace
