#include "util/sdl/utf8_cut.h"

namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the sequence a lead byte starts; 1 for ASCII and for bytes that lead nothing.
std::size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if ((byte & 0xE0) == 0xC0) return 2;
    if ((byte & 0xF0) == 0xE0) return 3;
    if ((byte & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::size_t utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
    const std::size_t limit = std::min(text.size(), maxBytes);
    // The last sequence that starts before the limit: keep it only when it ends there too.
    std::size_t start = limit;
    while (start > 0 && isContinuation(text[start - 1])) --start;
    if (start == 0) return limit;  // nothing but continuation bytes: invalid text, cut by bytes
    const std::size_t lead = start - 1;
    return lead + sequenceLength(text[lead]) > limit ? lead : limit;
}
