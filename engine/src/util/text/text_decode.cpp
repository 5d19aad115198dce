// Decoding a text's UTF-8 for layout, and the right-to-left display order.

#include <algorithm>

#include "util/log.h"
#include "util/str/upper_case.h"
#include "util/str/utf.h"
#include "util/text/script_ranges.h"
#include "util/text/text_impl.h"

namespace {

constexpr std::string_view kInvalidText = "<INVALID UTF-8 TEXT>";

// Latin letters, digits and punctuation; controls, white space and other scripts are neutral.
bool isLeftToRight(char32_t c) {
    if (c <= 0xFF) return !isWhiteSpace(c) && (c & 0x7F) >= 0x20;
    return (c >= 0x100 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF);
}

void reorderLine(std::u32string::iterator begin, std::u32string::iterator end) {
    std::size_t runStart = 0;
    bool inRtl = false;
    const std::size_t length = static_cast<std::size_t>(end - begin);
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t c = begin[static_cast<std::ptrdiff_t>(i)];
        if (isRtlCodepoint(c)) {
            if (!inRtl) {
                if (i > 0) std::reverse(begin + static_cast<std::ptrdiff_t>(runStart), begin + static_cast<std::ptrdiff_t>(i));
                runStart = i;
                inRtl = true;
            }
        } else if (inRtl && isLeftToRight(c)) {
            runStart = i;
            inRtl = false;
        }
    }
    // Left-to-right runs are reversed here so that reversing the whole line restores them.
    if (!inRtl) std::reverse(begin + static_cast<std::ptrdiff_t>(runStart), end);
    std::reverse(begin, end);
}

}  // namespace

std::u32string TextImpl::decodeText() const {
    std::string copy = text;
    if (uppercase) str::upperCaseInPlace(copy.data(), copy.size());
    std::u32string decoded = str::utf8ToUtf32(copy);
    if (decoded.empty() && !copy.empty()) {
        log::write(log::Error, "Failed to utf8-unpack text \"{}\"", copy);
        decoded = str::utf8ToUtf32(kInvalidText);
    }
    return decoded;
}

void reorderRtl(std::u32string& text) {
    auto lineStart = text.begin();
    for (;;) {
        auto lineEnd = std::find(lineStart, text.end(), U'\n');
        reorderLine(lineStart, lineEnd);
        if (lineEnd == text.end()) break;
        lineStart = lineEnd + 1;
    }
}
