#include "program/key_names.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "unknown",   "escape",   "f1",        "f2",         "f3",    "f4",     "f5",    "f6",
    "f7",        "f8",       "f9",        "f10",        "f11",   "f12",    "num0",  "num1",
    "num2",      "num3",     "num4",      "num5",       "num6",  "num7",   "num8",  "num9",
    "minus",     "equals",   "backspace", "q",          "w",     "e",      "r",     "t",
    "y",         "u",        "i",         "o",          "p",     "a",      "s",     "d",
    "f",         "g",        "h",         "j",          "k",     "l",      "z",     "x",
    "c",         "v",        "b",         "n",          "m",     "comma",  "dot",   "slash",
    "backslash", "space",    "return",    "up",         "down",  "left",   "right", "insert",
    "delete",    "home",     "end",       "pageup",     "pagedown", "tab", "semicolon", "apostrophe",
};

}  // namespace

std::string_view getKeyName(Key key) {
    return key < kKeyNames.size() ? kKeyNames[key] : std::string_view();
}

Key getKeyCode(std::string_view name) {
    // "unknown" is code 0 as well, so the search may start at 1.
    for (std::size_t code = 1; code < kKeyNames.size(); ++code) {
        if (kKeyNames[code] == name) return static_cast<Key>(code);
    }
    return 0;
}
