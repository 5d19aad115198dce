#pragma once
// The key strokes captured in one board editor session, and what capturing one does to a button:
// the stroke is stored either way, and a stroke captured before in this session is reported so the
// panel can warn about it. Strokes the board already had when it was opened are not in the set, so
// the warning covers what the user typed, not what the board holds.

#include <cstddef>
#include <unordered_set>

#include "program/keybindings/key_stroke.h"
#include "util/optional.h"

namespace categories::coding_board {

struct KeyStrokeHash {
    std::size_t operator()(const KeyStroke& stroke) const {
        return static_cast<std::size_t>(stroke.key) ^ (stroke.modifiers & KeyStroke::kModifierMask);
    }
};

using UsedStrokes = std::unordered_set<KeyStroke, KeyStrokeHash>;

// Stores the captured stroke (none clears it) in `stroke`. True when the stroke was already in the
// set, which keeps every stroke captured for the set's lifetime.
bool captureStroke(Optional<KeyStroke>& stroke, const Optional<KeyStroke>& captured, UsedStrokes& used);

}  // namespace categories::coding_board
