#pragma once
// The program's one caseless comparison of names: a UTF-8 decoder and the simple lower- and
// upper-case mappings of Latin, Greek and Cyrillic letters (U+0000 to U+04FF). Entity lists and
// the media list order and search names with it, so that both agree on what "A...Z" means.

#include <string>
#include <string_view>

#include "util/types.h"

namespace utf8 {

// Reads one sequence of NUL-terminated text, stores its code point and returns the position after
// it. Continuation bytes are taken as they are; a stray byte (80-BF, F8-FF hex) gives a negative
// code point. A sequence cut short by the terminating NUL gives U+FFFD and stops at the NUL, so
// decoding never reads past the end. At the NUL itself it gives 0 and stays there.
const char* decodeCodePoint(const char* text, i32& codePoint);

// The simple case mappings; code points from U+0500 on and negative ones map to themselves.
i32 toLowerCodePoint(i32 codePoint);
i32 toUpperCodePoint(i32 codePoint);

// Code point by code point: equal where the lower-case or the upper-case forms are equal; at the
// first other position the smaller lower-case code point comes first, and a text that ends first
// comes first. Negative, zero or positive like strcmp.
int compareCaseless(const char* a, const char* b);
inline int compareCaseless(const std::string& a, const std::string& b) { return compareCaseless(a.c_str(), b.c_str()); }

// The lower-case code points of the text.
std::u32string lowerCodePoints(const char* text);
// Whether the text holds the needle as a run of code points, both lower-cased; every text holds
// the empty needle.
bool containsCaseless(const char* text, const char* needle);
inline bool containsCaseless(const std::string& text, const std::string& needle) {
    return containsCaseless(text.c_str(), needle.c_str());
}

}  // namespace utf8
