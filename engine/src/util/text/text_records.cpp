// Glyph records of a decoded text, with the inline colour marks applied.
//
// A colour mark is a section sign, "#", three, six or eight hex digits and ";" ("§#ff0000;"): it
// shows nothing and colours the code points after it. Anything else that starts with a section
// sign is ordinary text and is shown, so that a user's "§ 5" neither disappears nor hides the
// rest of the line.

#include <string>

#include "util/color.h"
#include "util/text/font.h"
#include "util/text/text_impl.h"

namespace {

constexpr char32_t kMarkStart = 0x00A7;

bool isHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The colour of a complete mark starting at `start` (the section sign) and the index just past
// its ";"; none when the text there is not a mark.
struct Mark {
    Color::Rgba8 color;
    std::size_t end = 0;
};

Optional<Mark> readMark(const std::u32string& text, std::size_t start) {
    std::size_t i = start + 1;
    if (i >= text.size() || text[i] != '#') return {};
    ++i;
    std::string digits;
    while (i < text.size() && digits.size() < 8 && isHexDigit(text[i])) digits.push_back(static_cast<char>(text[i++]));
    if (i >= text.size() || text[i] != ';') return {};
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return {};
    Optional<Color::Rgba8> color = Color::parseHex(digits);
    if (!color) return {};
    return Mark{*color, i + 1};
}

}  // namespace

std::vector<GlyphRecord> TextImpl::makeRecords(Font& font, const std::u32string& decoded) const {
    std::vector<GlyphRecord> records;
    records.reserve(decoded.size());
    u8 r = 255, g = 255, b = 255;
    const u16 size = glyphSize();
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char32_t c = decoded[i];
        if (c == kMarkStart) {
            if (Optional<Mark> mark = readMark(decoded, i)) {
                r = mark->color.r, g = mark->color.g, b = mark->color.b;
                i = mark->end - 1;
                continue;
            }
        }
        GlyphRecord& record = records.emplace_back();
        record.codePoint = static_cast<u32>(c);
        record.r = r, record.g = g, record.b = b;
        if (c == '\n') {
            record.lineBreak = true;
        } else if (isWhiteSpace(c)) {
            record.space = true;
        } else {
            record.glyph = &font.glyph(size, record.codePoint);
        }
    }
    return records;
}
