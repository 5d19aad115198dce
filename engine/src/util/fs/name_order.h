#pragma once
// The order of names in directory listings: by character, ignoring the letter case of Latin,
// Greek and Cyrillic letters.
//
// Each name is turned into a sort key once: its characters decoded from UTF-8 and case-folded.
// Keys compare character by character; a name that equals the start of another comes first.
// Bytes that do not form a character sort before every character. Names with equal keys are
// ordered by their raw bytes, so the order is total and safe for std::sort.

#include <string>
#include <string_view>

namespace fs {

// The case-folded form of one code point: lower case, with every form of theta folded to U+03B8.
char32_t foldCase(char32_t codePoint);

// The sort key of a name. Malformed UTF-8 never reads beyond the name.
std::u32string nameSortKey(std::string_view name);

// True when a sorts before b.
bool nameLess(std::string_view a, std::string_view b);

}  // namespace fs
