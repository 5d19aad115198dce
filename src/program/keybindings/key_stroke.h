#pragma once
// One key stroke of a key binding: a key and the ctrl, shift and alt modifiers (two bytes).

#include <string>

#include "program/key_names.h"
#include "util/types.h"

namespace ojson {
class Object;
}

struct KeyStroke {
    static constexpr u8 kCtrl = 1 << 0;
    static constexpr u8 kShift = 1 << 1;
    static constexpr u8 kAlt = 1 << 2;
    static constexpr u8 kModifierMask = kCtrl | kShift | kAlt;

    Key key = 0;
    // Bits 3 to 7 carry nothing; set() keeps them and comparisons ignore them.
    u8 modifiers = 0;

    static constexpr KeyStroke of(Key key, bool ctrl = false, bool shift = false, bool alt = false) {
        KeyStroke stroke;
        stroke.set(key, ctrl, shift, alt);
        return stroke;
    }

    constexpr void set(Key newKey, bool ctrl, bool shift, bool alt) {
        key = newKey;
        modifiers = static_cast<u8>((modifiers & ~kModifierMask) | (ctrl ? kCtrl : 0) | (shift ? kShift : 0) |
                                    (alt ? kAlt : 0));
    }

    constexpr bool ctrl() const { return modifiers & kCtrl; }
    constexpr bool shift() const { return modifiers & kShift; }
    constexpr bool alt() const { return modifiers & kAlt; }

    friend constexpr bool operator==(const KeyStroke& a, const KeyStroke& b) {
        return a.key == b.key && (a.modifiers & kModifierMask) == (b.modifiers & kModifierMask);
    }

    // "Ctrl+", "Shift+", "Alt+" as set, then the key name: Ctrl+Shift+Alt+z.
    std::string toText() const;
    // The order the key-binding screens show: Ctrl+Alt+Shift+z.
    std::string toBindingText() const;

    // {"ctrl":true,"key":"z"}: "key" always, each modifier only when set.
    void toJSON(ojson::Object& object) const;
    // Reads into this stroke, which the caller has cleared. False when "key" is not a string;
    // an unknown key name gives key 0. Modifiers present as booleans set their bit.
    bool fromJSON(const ojson::Object& object);
    // Clears the stroke first and reports the result through `ok`.
    static KeyStroke fromJSON(const ojson::Object& object, bool& ok);
};

static_assert(sizeof(KeyStroke) == 2);
