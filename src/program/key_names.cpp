#include "program/key_names.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr std::array<const char*, NamedKeyCount> KeyNames = {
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

struct KeyNameMaps {
    std::map<Key, std::string> names;
    // Transparent comparison: names are looked up by view, compared byte for byte.
    std::map<std::string, Key, std::less<>> keys;
};

// Process-wide; created on first use so that no static initialiser can find them unbuilt.
KeyNameMaps& keyNameMaps() {
    static KeyNameMaps maps;
    return maps;
}

}  // namespace

void registerKeyName(Key key, const char* name) {
    KeyNameMaps& maps = keyNameMaps();
    // An unchanged name is left alone, so that registering again never rewrites a text whose view
    // a reader may hold.
    const auto [named, added] = maps.names.try_emplace(key, name);
    if (!added && named->second != name) named->second = name;
    const auto [keyed, inserted] = maps.keys.try_emplace(name, key);
    if (!inserted) keyed->second = key;
}

void initKeyNames() {
    for (std::size_t key = 0; key < KeyNames.size(); ++key) registerKeyName(static_cast<Key>(key), KeyNames[key]);
}

std::string_view getKeyName(Key key) {
    const KeyNameMaps& maps = keyNameMaps();
    const auto found = maps.names.find(key);
    return found != maps.names.end() ? std::string_view(found->second) : std::string_view();
}

Key getKeyCode(std::string_view name) {
    const KeyNameMaps& maps = keyNameMaps();
    const auto found = maps.keys.find(name);
    return found != maps.keys.end() ? found->second : Key{0};
}
