#include "categories/coding_board/used_strokes.h"

namespace categories::coding_board {

bool captureStroke(Optional<KeyStroke>& stroke, const Optional<KeyStroke>& captured, UsedStrokes& used) {
    stroke = captured;
    if (!captured) return false;
    return !used.insert(*captured).second;
}

}  // namespace categories::coding_board
