#include "util/text/script_ranges.h"

namespace {

struct Range {
    u32 first;
    u32 last;
};

constexpr Range kArabic[] = {{0x0600, 0x06FF},   {0x0750, 0x07FF},   {0x0870, 0x08FF},   {0xFB50, 0xFDFF},
                             {0xFE70, 0xFEFF},   {0x10E60, 0x10E7F}, {0x10EC0, 0x10EFF}, {0x1EC70, 0x1ECBF},
                             {0x1ED00, 0x1ED4F}, {0x1EE00, 0x1EEFF}};
constexpr Range kHebrew[] = {{0x0590, 0x05FF}, {0xFB1D, 0xFB4F}};

template <std::size_t N>
bool inAny(u32 codePoint, const Range (&ranges)[N]) {
    for (const Range& range : ranges)
        if (codePoint >= range.first && codePoint <= range.last) return true;
    return false;
}

}  // namespace

bool isArabicCodepoint(u32 codePoint) {
    // Everything below the first range is common Latin text: answer it with one compare.
    return codePoint >= 0x0600 && inAny(codePoint, kArabic);
}

bool isHebrewCodepoint(u32 codePoint) {
    return codePoint >= 0x0590 && inAny(codePoint, kHebrew);
}

bool isRtlCodepoint(u32 codePoint) {
    return isArabicCodepoint(codePoint) || isHebrewCodepoint(codePoint);
}
